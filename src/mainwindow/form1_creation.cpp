// Creation mode: one person lays out persons and mirrors by hand, and "終" hands the
// puzzle over to be solved like a generated one. The clock is never touched here.
#include <QPushButton>

#include "accessible_names.h"
#include "form1.h"
#include "rows_view.h"
#include "screen_reader_note.h"
#include "sight.h"

namespace tavrelo {

namespace {

constexpr int kFirstCreationRow = kMirrorSlash - 1;  // rows 5..7: ／, ＼ and 終
constexpr int kFinishRow = kFinishTool - 1;

}  // namespace

// Also a fresh start while creation mode is already on.
void Form1::sakuseiClick() {
  state_.seikai = 0;
  state_.ban = Grid{};
  state_.viewsShown = false;  // the views of the game given up go with its board
  kesu();
  state_.ichix.fill(0);
  state_.ichiy.fill(0);
  for (int r = 0; r < kPersonCount; ++r) setToolSize(r, 12);
  for (int r = kFirstCreationRow; r < kTools; ++r) kigou[r]->show();
  for (int r = kFirstCreationRow; r < kFinishRow; ++r) rows_->setRowShown(r, true);
  shared_.sentaku = 1;
  setToolSize(0, 16);
  platform_.messageBox(
      this, tr("アルファベットや鏡をセットしましょう。\r\nできたら「終」をクリックしてください。"),
      kStyleQuestionOk, creationTitle(), [this](int) { state_.sakuseichu = 1; });
}

void Form1::creationPress(int x, int y, Qt::MouseButton button) {
  const std::int16_t k = shared_.sentaku;
  // "終" after a refused finish has no record slot and lays nothing out.
  if (k == kFinishTool) return;
  const std::int16_t code = state_.ban[x][y];
  if (button == Qt::LeftButton) {
    if (code != kEmpty) return;
    if (!isMirror(k)) {
      idou(x, y);
      return;
    }
    // Every press adds one more mirror; the row shows the last one put.
    put(x, y, k);
    state_.ichix[k - 1] = static_cast<std::int16_t>(x);
    state_.ichiy[k - 1] = static_cast<std::int16_t>(y);
    writeRow(k - 1, x, y);
  } else if (button == Qt::RightButton) {
    // Only a mirror tool erases, and only mirrors; the record and row emptied are the
    // selected tool's, whichever mirror stood there.
    if (!isMirror(code) || !isMirror(k)) return;
    put(x, y, kEmpty);
    state_.ichix[k - 1] = 0;
    state_.ichiy[k - 1] = 0;
    setRow(k - 1, {});
  }
}

void Form1::finishCreation() {
  for (int r = 0; r < kPersonCount; ++r)
    if (state_.rows[r].x.empty()) {
      platform_.messageBox(this, tr("アルファベットをすべてセットしてください。"),
                           kStyleExclamationOk, creationTitle(), {});
      return;
    }
  // The persons stay shown while the box is open.
  platform_.messageBox(this, tr("[OK]をクリックして，誰かに解かせましょう。"), kStyleExclamationOk,
                       creationTitle(), [this](int) { handOver(); });
}

void Form1::handOver() {
  for (int r = kFirstCreationRow; r < kTools; ++r) {
    kigou[r]->hide();
    rows_->setRowShown(r, false);
  }
  kesu();  // still in creation mode: the mirrors stay shown
  miekata(state_, *this, Hanteinomi::SetPuzzle);
  state_.ichix.fill(0);
  state_.ichiy.fill(0);
  shared_.sentaku = 1;
  setToolSize(0, 16);
  state_.sakuseichu = 0;
  noteForScreenReader(AccessibleNames::newPuzzle());
}

// The title of the creation mode's boxes; the menu item and the button of the same
// words may read otherwise in another language.
QString Form1::creationTitle() { return tr("作成", "the title of the creation mode's boxes"); }

}  // namespace tavrelo
