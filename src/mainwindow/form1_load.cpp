// The Load steps of the main window: the shared settings, then every control that
// exists many times, each copied from its designed element 0, and the board.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "board_view.h"
#include "designed_controls.h"
#include "form1.h"
#include "rows_view.h"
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
  m5a->setChecked(true);
  resetSharedSettings();
  showLevel(shared_.kyu);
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
  for (int i = 1; i < kTools; ++i) {
    const double dy = i * design::kToolRowPitch;
    const bool shown = i < kShownTools;
    kigou[i] = copyElement(*kigou[0], i);
    kigou[i]->setGeometry(placeOf(design::kigou.place, 0, dy));
    // The persons and mirrors read alike in every language; the finishing tool is a word.
    kigou[i]->setText(i + 1 == kFinishTool ? tr("終") : qtText(moji[i + 1]));
    kigou[i]->setVisible(shown);
  }
  // Over the tool buttons, where the rows' first boxes meet them.
  rows_ = new RowsView(*client_);
  rows_->show();
  for (int i = 0; i < kTools; ++i) {
    accessibility_.addTool(*kigou[i], i);
    if (i < kToolSlots) accessibility_.nameRow(*rows_, i, {});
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
  bo = new BoardView(*client_, state_);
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
  rows_->setValues(row, qtText(shown.x), qtText(shown.y));
  accessibility_.nameRow(*rows_, row, shown);
  state_.rows[row] = std::move(shown);
}

}  // namespace tavrelo
