#pragma once
// GameModel: the game as the main window shows it, without Qt. It owns the board state
// (GameState: the board codes, the coordinate rows as the check reads them, the mode,
// the solved flag, the clock's seconds) and, in the shared variables, the selected tool
// and the numbering in force. Every input becomes one of its requests; each answers
// with the move it made or the reason nothing changed, and tells its listener what the
// move changed (changes.h), once, at the end of the request. Every rule is here, once.
//
// A rule that shows a box in its middle is two moves: the first opens it (the answer
// says which), and while it is open every other request is refused with
// Unchanged::BoxOpen; boxClosed or keypadClosed makes the second. The clock runs on.

#include <array>
#include <cstdint>
#include <functional>

#include "changes.h"
#include "display.h"
#include "game_state.h"
#include "random.h"
#include "request.h"
#include "verdict.h"

namespace tavrelo {

class GameModel {
 public:
  // The boxes and windows a move may leave open.
  enum class Box { None, CreationIntro, AskForPersons, HandOver, Verdict, Results, Keypad };

  // `shared` is the shared variables every window reads; the model is the one that
  // writes the level, numbering and selected tool there. `random` lays out the puzzles.
  GameModel(Module1& shared, UniformRandom random);

  void setListener(std::function<void(const Changes&)> listener) {
    listener_ = std::move(listener);
  }

  const GameState& state() const { return state_; }
  // For the tests, which set a board up as they need it.
  GameState& state() { return state_; }
  const Module1& shared() const { return shared_; }
  std::int16_t jiku() const { return shared_.jiku; }
  std::int16_t selectedTool() const { return shared_.sentaku; }
  // Whether the tools and rows of the creation mode (the mirrors, 終) are shown.
  bool creationTools() const { return creationTools_; }
  double toolPoints(int row) const { return toolPoints_[row]; }
  bool clockRunning() const { return clockRunning_; }
  std::int32_t seconds() const { return state_.keika; }
  Box box() const { return box_; }
  // The verdict of the last check, shown while Box::Verdict is open.
  const Verdict& verdict() const { return verdict_; }

  // A press on board cell c.
  Answer press(Cell c, Input source);
  // A tool button, row 0..7 (Ａ..Ｅ, ／, ＼, 終), or its key.
  Answer chooseTool(int row);
  // 開始; a level or numbering chosen, which starts a puzzle too except in creation mode.
  // `now` is the time of day in seconds.
  Answer start(double now);
  Answer chooseLevel(int kyu, double now);
  Answer chooseNumbering(std::int16_t jiku, double now);
  Answer evaluate();
  Answer showList();  // 一覧
  Answer create();    // 作成, also while creation mode is on: a fresh start
  // The open box or window has closed (the keypad with keypadClosed).
  Answer boxClosed(double now);
  // The keypad has closed; when `confirmed`, with the pair in shared.nyuryokux/y.
  Answer keypadClosed(bool confirmed);
  Answer tick(double now);

 private:
  class Notices;
  friend class Notices;

  // Runs one request and tells the listener what it changed.
  template <typename Rule>
  Answer request(Rule rule);
  Answer pressInPlay(Cell c, Input source);
  Answer pressInCreation(Cell c, Input source);
  Answer finish();
  Answer handOver(double now);
  void startClock(double now);
  void stopClock();
  void idou(int x, int y);
  void put(int x, int y, std::int16_t code);
  void writeRow(int row, CoordinateRow values);
  void setToolSize(int row, double points);
  void select(std::int16_t tool);  // the tool, 16-point, the others' sizes as they are
  // What clearing the display does to the state's rows and the tools' sizes (kesu).
  void clear();

  Module1& shared_;
  UniformRandom random_;
  GameState state_;
  bool creationTools_ = false;
  std::array<double, kFinishTool> toolPoints_{};
  bool clockRunning_ = false;
  Box box_ = Box::None;
  Verdict verdict_{Verdict::Outcome::BothWrong, 0, 0};
  Changes changes_;
  std::function<void(const Changes&)> listener_;
};

}  // namespace tavrelo
