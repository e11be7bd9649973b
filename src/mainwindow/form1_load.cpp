// The Load steps of the main window: the shared settings, then every control that
// exists many times, each copied from its designed element 0, and the board.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "board_view.h"
#include "designed_controls.h"
#include "form1.h"
#include "text.h"
#include "widgets.h"

namespace tavrelo {

namespace {

// The axis numbers stand one cell pitch apart (board_view.cpp).
constexpr double kPitch = design::pixels(design::bo.place.width) + design::kCellGap;
static_assert(design::bo.place.width == design::bo.place.height);

}  // namespace

void Form1::load() {
  //: The main window's caption: the game's own name stays in it.
  setWindowTitle(tr("ポルテカ１b (Tavrelo)"));
  platform_.seedRandom(platform_.timeOfDay());
  setClockInterval(0);
  m2a->setChecked(true);
  m5a->setChecked(true);
  resetSharedSettings();
  // moji is the engine's constant table of display strings.
  kix[0]->setText(QString());
  kiy[0]->setText(QString());
  createToolRows();
  createAxisNumbers();
  createBoard();
  shared_.sentaku = 1;
  state_.sakuseichu = 0;
  state_.seikai = 0;
  accessibility_.toolsChanged(kigou);
  accessibility_.nameClock(*jikan);
}

void Form1::resetSharedSettings() {
  shared_.jiku = kJikuOneToEight;
  shared_.kyu = 0;
  for (auto& category : shared_.kojin) category.fill(kNoTime);
}

void Form1::createToolRows() {
  struct RowLabel {
    std::array<QLabel*, kTools>* array;
    const design::Control* design;
  };
  const std::array<RowLabel, 5> rowLabels{{{&kix, &design::kix},
                                           {&kiy, &design::kiy},
                                           {&L1, &design::L1},
                                           {&L2, &design::L2},
                                           {&L3, &design::L3}}};
  for (int i = 1; i < kTools; ++i) {
    const double dy = i * design::kToolRowPitch;
    const bool shown = i < kShownTools;
    kigou[i] = copyElement(*kigou[0], i);
    kigou[i]->setGeometry(placeOf(design::kigou.place, 0, dy));
    // The persons and mirrors read alike in every language; the finishing tool is a word.
    kigou[i]->setText(i + 1 == kFinishTool ? tr("終") : qtText(moji[i + 1]));
    kigou[i]->setVisible(shown);
    for (const RowLabel& row : rowLabels) {
      QLabel* label = copyElement(*(*row.array)[0], i);
      (*row.array)[i] = label;
      label->setGeometry(placeOf(row.design->place, 0, dy));
      label->setVisible(shown);
    }
  }
  for (int i = 0; i < kTools; ++i) {
    accessibility_.addTool(*kigou[i], i);
    if (i < kToolSlots) accessibility_.nameRow(*L1[i], i, {});
    for (QLabel* part : {kix[i], L2[i], kiy[i], L3[i]}) accessibility_.addRowPart(*part);
  }
}

void Form1::createAxisNumbers() {
  for (int i = 1; i < 8; ++i) {
    tsu[i] = copyElement(*tsu[0], i);
    tsu[i]->setGeometry(placeOf(design::tsu.place, 0, -i * kPitch));
    ysu[i] = copyElement(*ysu[0], i);
    ysu[i]->setGeometry(placeOf(design::ysu.place, i * kPitch, 0));
  }
  writeAxisNumbers(1);
  for (int i = 1; i < 8; ++i) {
    tsu[i]->show();
    ysu[i]->show();
  }
}

void Form1::createBoard() {
  bo = new BoardView(*client_);
  bo->show();
}

// Every change of the selected tool goes with one of its type size.
void Form1::setToolSize(int row, double points) {
  kigou[row]->setFont(gothicFont(points));
  accessibility_.toolsChanged(kigou);
}

// Row and column i stand beside internal coordinate i + 1.
void Form1::writeAxisNumbers(int from) {
  for (int i = from; i < 8; ++i) {
    const QString number = QString::fromStdString(numberText(toShown(i + 1, shared_.jiku)));
    setAutoSizedText(*tsu[i], number);
    setAutoSizedText(*ysu[i], number);
  }
}

void Form1::setClockInterval(int milliseconds) {
  // A Qt timer with interval 0 would fire continuously; 0 means stopped here.
  Timer1->setInterval(milliseconds);
  if (milliseconds > 0)
    Timer1->start();
  else
    Timer1->stop();
}

void Form1::setRow(int row, CoordinateRow shown) {
  kix[row]->setText(qtText(shown.x));
  kiy[row]->setText(qtText(shown.y));
  accessibility_.nameRow(*L1[row], row, shown);
  state_.rows[row] = std::move(shown);
}

}  // namespace tavrelo
