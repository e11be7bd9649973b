// The Load steps of the main window: the shared settings, then every control that
// exists many times, each copied from its designed element 0.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "board_label.h"
#include "designed_controls.h"
#include "form1.h"
#include "text.h"
#include "widgets.h"

namespace tavrelo {

namespace {

// Places are computed in pixels with the fractions carried (15 twips to the pixel), and
// only the edges are rounded to whole pixels (placeOf): left = round(l) and
// width = round(l + w) - left. Rounding sizes instead would let the 24.8 px cells drift
// against their 27.8 px pitch; rounding edges keeps every gap between cells exactly
// 3 px while the cells are 24 or 25 px wide. Every designed edge is a whole number of
// twips, so none falls on half a pixel and the rounding of halves never matters.
struct Pitch {
  double horizontal, vertical;
};
constexpr Pitch cellPitch() {
  const design::Pixels cell = design::inPixels(design::bo.place);
  return {cell.width + design::kCellGap, cell.height + design::kCellGap};
}

}  // namespace

void Form1::load() {
  setWindowTitle(QStringLiteral("ポルテカ１b (Tavrelo)"));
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
    kigou[i]->setText(qtText(moji[i + 1]));
    kigou[i]->setVisible(shown);
    for (const RowLabel& row : rowLabels) {
      QLabel* label = copyElement(*(*row.array)[0], i);
      (*row.array)[i] = label;
      label->setGeometry(placeOf(row.design->place, 0, dy));
      label->setVisible(shown);
    }
  }
}

void Form1::createAxisNumbers() {
  constexpr Pitch pitch = cellPitch();
  for (int i = 1; i < 8; ++i) {
    const QString number = QString::fromStdString(numberText(i + 1 - shared_.jiku));
    tsu[i] = copyElement(*tsu[0], i);
    tsu[i]->setGeometry(placeOf(design::tsu.place, 0, -i * pitch.vertical));
    setAutoSizedText(*tsu[i], number);
    tsu[i]->show();
    ysu[i] = copyElement(*ysu[0], i);
    ysu[i]->setGeometry(placeOf(design::ysu.place, i * pitch.horizontal, 0));
    setAutoSizedText(*ysu[i], number);
    ysu[i]->show();
  }
}

void Form1::createBoard() {
  bo[0]->setText(QString());
  bo[0]->hide();
  constexpr Pitch pitch = cellPitch();
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (isCorner(x, y)) continue;
      const int index = boIndex(x, y);
      auto* label = new BoardLabel(index, client_);
      copyElementLook(*bo[0], *label, index);
      bo[index] = label;
      label->setGeometry(placeOf(design::bo.place, x * pitch.horizontal, -y * pitch.vertical));
      setColours(*label, isInterior(x, y) ? design::kLightCyan : design::kMagenta, design::bo.fore);
      label->show();
    }
  }
}

void Form1::setToolSize(int row, double points) { kigou[row]->setFont(gothicFont(points)); }

void Form1::writeAxisNumbers() {
  for (int i = 0; i < 8; ++i) {
    const QString number = QString::fromStdString(numberText(i - shared_.jiku + 1));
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

}  // namespace tavrelo
