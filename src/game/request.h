#pragma once
// What reaches the game from outside, and what it answers: every mouse press, key,
// menu command and screen reader's action is a request; the game answers with the one
// move it made, or with the one reason nothing changed, which a screen reader words.

#include <cstdint>

namespace tavrelo {

// Where a press on a board cell comes from: the mouse button, or the key. In play the
// three mouse buttons act alike, while the erasing key is refused; in creation mode the
// left button and the putting keys put, the right button and the erasing keys erase.
enum class Input {
  LeftButton,
  RightButton,
  MiddleButton,
  OtherButton,
  PutKey,    // Space, Enter, or a screen reader's press
  EraseKey,  // Delete, Backspace
};

// Why a request changes nothing.
enum class Unchanged {
  Solved,
  Occupied,
  NoMirror,
  NotMirrorTool,
  FinishTool,
  ErasesOnlyInCreation,
  RowEmpty,
  BoxOpen,        // a box or window a move opened is still open
  Creating,       // no new puzzle while one is being made
  NotPlayButton,  // a mouse button that neither puts nor erases
  ToolHidden,     // the mirrors and 終 are tools of the creation mode alone
  Border,         // the border cells take no press
};

// The move a request made. Where a rule shows a box in its middle, its first move opens
// the box and the box's end (GameModel::boxClosed) makes the second.
enum class Move {
  Nothing,    // see the reason
  PutPerson,  // the selected person put on a cell, or moved there
  PutMirror,
  EraseMirror,
  OpenKeypad,  // the keypad opens for the selected person
  WriteRow,    // the keypad's pair written into the person's row
  ChooseTool,
  Start,            // a new puzzle is set
  ChangeSetting,    // the level or numbering changed in creation mode: no new puzzle
  ShowCreationBox,  // the board emptied for creation mode; its box opens
  CreationOn,       // that box has closed: creation mode is on
  AskForPersons,    // 終 with a person missing: a box says so
  ShowHandOverBox,  // 終: its box opens while the persons are still shown
  HandOver,         // that box has closed: the made puzzle is set and its clock runs
  ShowVerdict,      // the check's verdict opens in a box
  ShowResults,      // the results window opens
  CloseBox,         // a box closed with nothing to follow
  Tick,             // the clock read the time again
};

struct Answer {
  Move move = Move::Nothing;
  Unchanged reason = Unchanged::Solved;  // only where move is Nothing

  static constexpr Answer refused(Unchanged why) { return {Move::Nothing, why}; }
  bool changed() const { return move != Move::Nothing; }
};

}  // namespace tavrelo
