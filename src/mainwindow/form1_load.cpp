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
  drawnPoints_.fill(design::kigou.points);
  m5a->setChecked(true);
  resetSharedSettings();
  showLevel(shared_.kyu);
  createToolRows();
  createAxisNumbers();
  createBoard();
  shared_.sentaku = 1;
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
  rows_ = new RowsView(*client_, model_.state());
  rows_->show();
  for (int i = 0; i < kTools; ++i) accessibility_.addTool(*kigou[i], i);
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
  bo = new BoardView(*client_, model_);
  bo->show();
}

}  // namespace tavrelo
