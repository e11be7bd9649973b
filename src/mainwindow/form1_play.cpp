// Play on the board: the tool choice, the press on a cell, moving a tool's symbol and
// the keypad dialog that writes a person's coordinate row.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "accessible_names.h"
#include "form1.h"
#include "form4.h"
#include "rows_view.h"
#include "screen_reader_note.h"
#include "text.h"

namespace tavrelo {

namespace {

bool isPlayButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

void Form1::kigouClick(int index) {
  shared_.sentaku = static_cast<std::int16_t>(index + 1);
  // "終" is not among them: once pressed it keeps its 16-point type.
  for (int r = 0; r < kToolSlots; ++r) setToolSize(r, 12);
  setToolSize(index, 16);
  // The finish button is shown only in creation mode; it never hands a game in play over.
  if (index + 1 == kFinishTool && state_.creating())
    finishCreation();
  else if (QApplication::focusWidget() != kigou[index])  // the button says it is checked
    noteForScreenReader(AccessibleNames::chosen(index));
}

void Form1::boMouseDown(int index, Qt::MouseButton button) {
  const Cell cell = cellOfIndex(index);
  if (!isInterior(cell.x, cell.y)) return;
  if (state_.creating()) {
    creationPress(cell.x, cell.y, button);
    return;
  }
  if (state_.seikai == 1 || !isPlayButton(button)) return;
  // The mirror tools and "終" are shown only in creation mode, which ends with Ａ chosen.
  const std::int16_t k = shared_.sentaku;
  Q_ASSERT(isPerson(k));
  const std::int16_t code = state_.ban[cell.x][cell.y];
  if (code == k)
    openCoordinateDialog();
  else if (code == kEmpty)
    idou(cell.x, cell.y);
}

// The keys say why where a press would change nothing, and Delete never puts or moves a
// person: in play it changes nothing.
QString Form1::keyRefusal(int x, int y, Qt::MouseButton button) const {
  const auto why = [](Unchanged reason) { return AccessibleNames::why(reason); };
  const std::int16_t k = shared_.sentaku;
  const std::int16_t code = state_.ban[x][y];
  if (state_.creating()) {
    if (k == kFinishTool) return why(Unchanged::FinishTool);
    if (button == Qt::LeftButton) return code == kEmpty ? QString() : why(Unchanged::Occupied);
    if (!isMirror(code)) return why(Unchanged::NoMirror);
    return isMirror(k) ? QString() : why(Unchanged::NotMirrorTool);
  }
  if (button != Qt::LeftButton) return why(Unchanged::ErasesOnlyInCreation);
  if (state_.seikai == 1) return why(Unchanged::Solved);
  return code == kEmpty || code == k ? QString() : why(Unchanged::Occupied);
}

// Moves the selected person's symbol to (x, y), an empty inner cell. Its record is
// (0, 0), not on the board, or the cell where it stands, which is emptied: every move,
// Start and creation mode keep it so.
void Form1::idou(int x, int y) {
  const std::int16_t k = shared_.sentaku;
  Q_ASSERT(isPerson(k) && isInterior(x, y) && state_.ban[x][y] == kEmpty);
  const int slot = k - 1;
  const int ox = state_.ichix[slot];
  const int oy = state_.ichiy[slot];
  if (ox != 0 || oy != 0) {
    Q_ASSERT(isInterior(ox, oy) && state_.ban[ox][oy] == k);
    put(ox, oy, kEmpty);
  }
  state_.ichix[slot] = static_cast<std::int16_t>(x);
  state_.ichiy[slot] = static_cast<std::int16_t>(y);
  // In play the row keeps what was typed; in creation mode it shows the internal cell.
  if (state_.creating()) writeRow(slot, x, y);
  put(x, y, k);
}

void Form1::put(int x, int y, std::int16_t code) {
  state_.ban[x][y] = code;
  cellChanged(x, y);
}

// The keypad is made afresh for every opening and gone when it closes. Only a confirmed
// pair reaches the row: closed from its frame, the row keeps what it showed.
void Form1::openCoordinateDialog() {
  platform_.showModal(new Form4(shared_, platform_, this), [this](int result) {
    if (result != QDialog::Accepted) return;
    const int row = shared_.sentaku - 1;
    writeRow(row, shared_.nyuryokux, shared_.nyuryokuy);
    // Back on the board the row is read, so the player hears what it now holds.
    noteForScreenReader(rows_->rowName(row));
  });
}

// Coordinate rows show plain digits: "3", "-4", no blank.
void Form1::writeRow(int row, int x, int y) { setRow(row, {plainDigits(x), plainDigits(y)}); }

}  // namespace tavrelo
