// The Load steps of the main window: the shared settings, then every control that
// exists many times, each copied from its designed element 0.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "board_label.h"
#include "form1.h"
#include "text.h"
#include "widgets.h"

namespace tavrelo {

namespace {

// Places are computed in pixels with the fractions carried (15 twips to the pixel), and
// only the edges are rounded to whole pixels (pixelRect): left = round(l) and
// width = round(l + w) - left. Rounding sizes instead would let the 24.8 px cells drift
// against their 27.8 px pitch; rounding edges keeps every gap between cells exactly
// 3 px while the cells are 24 or 25 px wide. Every designed edge is a whole number of
// twips, so none falls on half a pixel and the rounding of halves never matters.
QRect placed(const design::Twips& t, double dx, double dy) {
  const design::Pixels p = design::inPixels(t);
  return pixelRect(p.left + dx, p.top + dy, p.width, p.height);
}

// "kigou_0" with index 3 gives "kigou_3".
QString elementName(const QObject& model, int index) {
  return model.objectName().section(QLatin1Char('_'), 0, 0) + QLatin1Char('_') + QString::number(index);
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
  shared_.jiku = 0;
  shared_.kyu = 0;
  for (auto& category : shared_.kojin) category.fill(kNoTime);
}

void Form1::createToolRows() {
  struct RowLabel {
    std::array<QLabel*, kTools>* array;
    const design::LabelDesign* design;
  };
  const std::array<RowLabel, 5> rowLabels{{{&kix, &design::kix},
                                           {&kiy, &design::kiy},
                                           {&L1, &design::L1},
                                           {&L2, &design::L2},
                                           {&L3, &design::L3}}};
  for (int i = 1; i < kTools; ++i) {
    const double dy = i * design::kToolRowPitch;
    const bool shown = i < kShownTools;
    kigou[i] = copyButton(*kigou[0], i);
    kigou[i]->setGeometry(placed(design::kigou.place, 0, dy));
    kigou[i]->setText(qtText(moji[i + 1]));
    kigou[i]->setVisible(shown);
    for (const RowLabel& row : rowLabels) {
      QLabel* label = copyLabel(*(*row.array)[0], i);
      (*row.array)[i] = label;
      label->setGeometry(placed(row.design->place, 0, dy));
      label->setVisible(shown);
    }
  }
}

void Form1::createAxisNumbers() {
  const design::Pixels cell = design::inPixels(design::bo.place);
  const double verticalPitch = cell.height + design::kCellGap;
  const double horizontalPitch = cell.width + design::kCellGap;
  for (int i = 1; i < 8; ++i) {
    const QString number = QString::fromStdString(numberText(i + 1 - shared_.jiku));
    tsu[i] = copyLabel(*tsu[0], i);
    tsu[i]->setGeometry(placed(design::tsu.place, 0, -i * verticalPitch));
    setAutoSizedText(*tsu[i], number);
    tsu[i]->show();
    ysu[i] = copyLabel(*ysu[0], i);
    ysu[i]->setGeometry(placed(design::ysu.place, i * horizontalPitch, 0));
    setAutoSizedText(*ysu[i], number);
    ysu[i]->show();
  }
}

void Form1::createBoard() {
  bo[0]->setText(QString());
  bo[0]->hide();
  const design::Pixels cell = design::inPixels(design::bo.place);
  const double verticalPitch = cell.height + design::kCellGap;
  const double horizontalPitch = cell.width + design::kCellGap;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (isCorner(x, y)) continue;
      const int index = boIndex(x, y);
      auto* label = new BoardLabel(index, client_);
      copyLook(*bo[0], *label, index);
      bo[index] = label;
      label->setGeometry(placed(design::bo.place, x * horizontalPitch, -y * verticalPitch));
      setColours(*label, isInterior(x, y) ? design::kLightCyan : design::kMagenta, design::bo.fore);
      label->show();
    }
  }
}

QLabel* Form1::copyLabel(const QLabel& model, int index) {
  auto* label = new QLabel(client_);
  copyLook(model, *label, index);
  return label;
}

void Form1::copyLook(const QLabel& model, QLabel& copy, int index) {
  copy.setObjectName(elementName(model, index));
  copyLabelLook(model, copy);
}

QPushButton* Form1::copyButton(const QPushButton& model, int index) {
  auto* button = new QPushButton(client_);
  button->setObjectName(elementName(model, index));
  button->setFont(model.font());
  button->setText(model.text());
  button->setGeometry(model.geometry());
  button->hide();
  return button;
}

// An auto-size label follows its text, keeping its left and top.
void Form1::setAutoSizedText(QLabel& label, const QString& text) {
  if (label.text() == text) return;  // the clock rewrites the same text between seconds
  label.setText(text);
  label.adjustSize();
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
