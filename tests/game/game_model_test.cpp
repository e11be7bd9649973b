// The game's rules without a window: a state, a request, and the move or the reason.
#include "game_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board_rows.h"
#include "random.h"

namespace tavrelo {
namespace {

enum class Mode { Play, Solved, Creation };

struct Game {
  Module1 shared;
  UnitRandom random{7};
  GameModel model{shared, [this] { return random(); }};
  std::vector<Changes> notices;

  Game() {
    model.setListener([this](const Changes& c) { notices.push_back(c); });
  }
  GameState& state() { return model.state(); }
  // A layout of every person and one mirror of each kind, in creation mode.
  void madeLayout() {
    ASSERT_EQ(model.create().move, Move::ShowCreationBox);
    ASSERT_EQ(model.boxClosed(0).move, Move::CreationOn);
    const Cell persons[] = {{1, 1}, {2, 5}, {4, 4}, {6, 2}, {8, 8}};
    for (int k = 0; k < kPersonCount; ++k) {
      ASSERT_EQ(model.chooseTool(k).move, Move::ChooseTool);
      ASSERT_EQ(model.press(persons[k], Input::LeftButton).move, Move::PutPerson);
    }
    ASSERT_EQ(model.chooseTool(kMirrorSlash - 1).move, Move::ChooseTool);
    ASSERT_EQ(model.press({3, 3}, Input::LeftButton).move, Move::PutMirror);
  }
};

constexpr std::int16_t A = kPersonA, B = kPersonA + 1, Slash = kMirrorSlash,
                       Backslash = kMirrorBackslash, Finish = kFinishTool;

TEST(GameModelPress, EachStateAndSourceMakesOneMoveOrGivesOneReason) {
  struct Case {
    Mode mode;
    std::int16_t tool, code;  // the selected tool; what cell (4, 5) holds
    Input source;
    std::optional<Move> move;
    Unchanged reason;
  };
  using enum Input;
  const auto made = [](Move m) { return std::optional<Move>(m); };
  const std::optional<Move> none;
  const Case cases[] = {
      // In play the three mouse buttons and the putting keys act alike.
      {Mode::Play, A, kEmpty, LeftButton, made(Move::PutPerson), {}},
      {Mode::Play, A, kEmpty, RightButton, made(Move::PutPerson), {}},
      {Mode::Play, A, kEmpty, MiddleButton, made(Move::PutPerson), {}},
      {Mode::Play, A, kEmpty, PutKey, made(Move::PutPerson), {}},
      {Mode::Play, A, kEmpty, EraseKey, none, Unchanged::ErasesOnlyInCreation},
      {Mode::Play, A, kEmpty, OtherButton, none, Unchanged::NotPlayButton},
      {Mode::Play, A, A, RightButton, made(Move::OpenKeypad), {}},
      {Mode::Play, A, B, LeftButton, none, Unchanged::Occupied},
      {Mode::Play, A, Slash, PutKey, none, Unchanged::Occupied},
      {Mode::Solved, A, kEmpty, LeftButton, none, Unchanged::Solved},
      {Mode::Solved, A, A, PutKey, none, Unchanged::Solved},
      {Mode::Solved, A, kEmpty, EraseKey, none, Unchanged::ErasesOnlyInCreation},
      // In creation mode the left button and the putting keys put, the right button and
      // the erasing keys erase mirrors with a mirror tool.
      {Mode::Creation, A, kEmpty, LeftButton, made(Move::PutPerson), {}},
      {Mode::Creation, Slash, kEmpty, PutKey, made(Move::PutMirror), {}},
      {Mode::Creation, A, Slash, LeftButton, none, Unchanged::Occupied},
      {Mode::Creation, Backslash, Slash, RightButton, made(Move::EraseMirror), {}},
      {Mode::Creation, Slash, Backslash, EraseKey, made(Move::EraseMirror), {}},
      {Mode::Creation, A, Slash, EraseKey, none, Unchanged::NotMirrorTool},
      {Mode::Creation, Slash, kEmpty, RightButton, none, Unchanged::NoMirror},
      {Mode::Creation, Slash, B, RightButton, none, Unchanged::NoMirror},
      {Mode::Creation, A, kEmpty, MiddleButton, none, Unchanged::NotPlayButton},
      {Mode::Creation, Finish, kEmpty, LeftButton, none, Unchanged::FinishTool},
      {Mode::Creation, Finish, Slash, RightButton, none, Unchanged::FinishTool},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " tool " << c.tool << " code "
                                      << c.code << " source " << int(c.source));
    Game game;
    game.state().sakuseichu = c.mode == Mode::Creation ? 1 : 0;
    game.state().seikai = c.mode == Mode::Solved ? 1 : 0;
    game.shared.sentaku = c.tool;
    game.state().ban[4][5] = c.code;
    if (isPerson(c.code)) {
      game.state().ichix[c.code - 1] = 4;
      game.state().ichiy[c.code - 1] = 5;
    }
    const GameState before = game.state();
    const Answer answer = game.model.press({4, 5}, c.source);
    EXPECT_EQ(answer.move, c.move.value_or(Move::Nothing));
    if (!c.move) {
      EXPECT_EQ(answer.reason, c.reason);
      EXPECT_EQ(game.state().ban, before.ban) << "a refused press changes nothing";
      EXPECT_TRUE(game.notices.empty());
      continue;
    }
    // What each move leaves on the cell, and the one notice it gives of it.
    const std::int16_t after = game.state().ban[4][5];
    switch (*c.move) {
      case Move::PutPerson:
      case Move::PutMirror: EXPECT_EQ(after, c.tool); break;
      case Move::EraseMirror:
        EXPECT_EQ(after, kEmpty);
        EXPECT_EQ(game.state().rows[c.tool - 1].x, "");
        break;
      default: EXPECT_EQ(after, c.code); break;
    }
    if (*c.move == Move::OpenKeypad) {
      EXPECT_EQ(game.model.box(), GameModel::Box::Keypad);
      continue;
    }
    ASSERT_EQ(game.notices.size(), 1u);
    EXPECT_TRUE(game.notices[0].cells.test(boIndex(4, 5)));
    // In creation mode the row shows the cell; in play the row keeps what was typed.
    const bool rowWritten = c.mode == Mode::Creation && *c.move != Move::EraseMirror;
    EXPECT_EQ(game.state().rows[c.tool - 1].x, rowWritten ? "4" : "");
  }
}

TEST(GameModelPress, ABorderCellTakesNoPressAndAPersonMovesFromItsCell) {
  Game game;
  EXPECT_EQ(game.model.start(10).move, Move::Start);
  EXPECT_EQ(game.model.press({0, 4}, Input::LeftButton).reason, Unchanged::Border);
  const Cell free = [&] {
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        if (game.state().ban[x][y] == kEmpty) return Cell{x, y};
    return Cell{0, 0};
  }();
  ASSERT_EQ(game.model.press(free, Input::LeftButton).move, Move::PutPerson);
  int moved = 0;
  for (int x = 1; x <= 8 && moved == 0; ++x)
    for (int y = 1; y <= 8; ++y)
      if (game.state().ban[x][y] == kEmpty && (x != free.x || y != free.y)) {
        game.notices.clear();
        ASSERT_EQ(game.model.press({x, y}, Input::MiddleButton).move, Move::PutPerson);
        EXPECT_EQ(game.state().ban[free.x][free.y], kEmpty);
        EXPECT_EQ(game.state().ban[x][y], A);
        EXPECT_TRUE(game.notices.at(0).cells.test(boIndex(free.x, free.y)));
        EXPECT_TRUE(game.notices.at(0).cells.test(boIndex(x, y)));
        moved = 1;
        break;
      }
  EXPECT_EQ(moved, 1);
}

// While a box a move opened is open, every other request is refused and changes nothing.
void expectEverythingRefused(Game& game) {
  const GameState before = game.state();
  const Module1 shared = game.shared;
  for (const Answer& answer :
       {game.model.press({4, 4}, Input::LeftButton), game.model.chooseTool(1), game.model.start(99),
        game.model.chooseLevel(2, 99), game.model.chooseNumbering(5, 99), game.model.evaluate(),
        game.model.showList(), game.model.create()}) {
    EXPECT_EQ(answer.move, Move::Nothing);
    EXPECT_EQ(answer.reason, Unchanged::BoxOpen);
  }
  EXPECT_EQ(game.state().ban, before.ban);
  EXPECT_EQ(game.shared.kyu, shared.kyu);
  EXPECT_EQ(game.shared.jiku, shared.jiku);
  EXPECT_EQ(game.shared.sentaku, shared.sentaku);
}

// 終 is two moves: its box opens while the persons are still shown, and its end hands the
// puzzle over, with the clock running from zero and the solved flag cleared.
TEST(GameModelHandOver, TheBoxComesFirstThenThePuzzleIsSetAndItsClockRunsFromZero) {
  Game game;
  game.model.start(1000);
  game.state().keika = 65;
  game.state().seikai = 1;  // a 正解 judged in creation mode is as good as this
  game.madeLayout();
  EXPECT_EQ(game.model.chooseTool(Finish - 1).move, Move::ShowHandOverBox);
  EXPECT_EQ(game.state().ban[2][5], B) << "the persons are shown while the box is open";
  EXPECT_TRUE(game.model.creationTools());
  expectEverythingRefused(game);
  EXPECT_EQ(game.model.tick(1010).move, Move::Tick) << "the clock runs on meanwhile";

  game.notices.clear();
  EXPECT_EQ(game.model.boxClosed(1030.4).move, Move::HandOver);
  EXPECT_EQ(game.state().ban[2][5], kEmpty);
  EXPECT_EQ(game.state().mondai[2][5], B);
  EXPECT_EQ(game.state().ban[3][3], Slash);
  EXPECT_FALSE(game.state().creating());
  EXPECT_FALSE(game.model.creationTools());
  EXPECT_EQ(game.state().seikai, 0);
  EXPECT_EQ(game.state().kaisijikan, 1030);
  EXPECT_TRUE(game.model.clockRunning());
  EXPECT_EQ(game.shared.sentaku, A);
  ASSERT_EQ(game.notices.size(), 1u);
  EXPECT_TRUE(game.notices[0].newPuzzle && game.notices[0].mode && game.notices[0].clockRunning);
  EXPECT_TRUE(game.notices[0].cells.all());
  game.model.tick(1060);
  EXPECT_EQ(game.model.seconds(), 30);
  // Solved like a generated one.
  EXPECT_EQ(game.model.press({5, 5}, Input::LeftButton).move, Move::PutPerson);
}

TEST(GameModelHandOver, APersonMissingIsToldInABoxAndCreationGoesOn) {
  Game game;
  ASSERT_EQ(game.model.create().move, Move::ShowCreationBox);
  expectEverythingRefused(game);
  EXPECT_FALSE(game.state().creating()) << "creation mode starts once its box has closed";
  ASSERT_EQ(game.model.boxClosed(0).move, Move::CreationOn);
  EXPECT_TRUE(game.state().creating());
  EXPECT_EQ(game.model.chooseTool(Finish - 1).move, Move::AskForPersons);
  expectEverythingRefused(game);
  EXPECT_EQ(game.model.boxClosed(0).move, Move::CloseBox);
  EXPECT_TRUE(game.state().creating());
  EXPECT_EQ(game.shared.sentaku, Finish);
  EXPECT_EQ(game.model.press({1, 1}, Input::LeftButton).reason, Unchanged::FinishTool);
}

// A change of numbering in creation mode starts no puzzle, but the axes take it at once.
TEST(GameModelSettings, InCreationModeTheNumberingChangesTheAxesAndNoPuzzleStarts) {
  Game game;
  game.madeLayout();
  const Grid layout = game.state().ban;
  game.notices.clear();
  EXPECT_EQ(game.model.chooseNumbering(kJikuMinusFourToThree, 50).move, Move::ChangeSetting);
  EXPECT_EQ(game.model.jiku(), kJikuMinusFourToThree);
  EXPECT_EQ(game.state().ban, layout);
  ASSERT_EQ(game.notices.size(), 1u);
  EXPECT_TRUE(game.notices[0].axes);
  EXPECT_FALSE(game.notices[0].newPuzzle);
  EXPECT_EQ(game.model.chooseLevel(2, 50).move, Move::ChangeSetting);
  EXPECT_EQ(game.shared.kyu, 2);
  EXPECT_EQ(game.model.start(50).reason, Unchanged::Creating);
  EXPECT_EQ(game.state().ban, layout);
}

TEST(GameModelCheck, TheVerdictThenTheResultsEachABoxOfItsOwn) {
  Game game;
  EXPECT_EQ(game.model.evaluate().reason, Unchanged::RowEmpty);
  game.model.start(0);
  // Every person on its own cell with its coordinates typed.
  const Grid puzzle = game.state().mondai;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (isPerson(puzzle[x][y])) {
        game.shared.sentaku = puzzle[x][y];
        ASSERT_EQ(game.model.press({x, y}, Input::LeftButton).move, Move::PutPerson);
        ASSERT_EQ(game.model.press({x, y}, Input::LeftButton).move, Move::OpenKeypad);
        expectEverythingRefused(game);
        game.shared.nyuryokux = static_cast<std::int16_t>(x);
        game.shared.nyuryokuy = static_cast<std::int16_t>(y + 1);
        ASSERT_EQ(game.model.keypadClosed(false).move, Move::CloseBox);
        EXPECT_EQ(game.state().rows[puzzle[x][y] - 1].x, "") << "closed from its frame";
        ASSERT_EQ(game.model.press({x, y}, Input::PutKey).move, Move::OpenKeypad);
        ASSERT_EQ(game.model.keypadClosed(true).move, Move::WriteRow);
      }
  // Every y one too high: the coordinates are wrong, and the game goes on.
  ASSERT_EQ(game.model.evaluate().move, Move::ShowVerdict);
  EXPECT_EQ(game.model.verdict().outcome, Verdict::Outcome::CoordinatesWrong);
  expectEverythingRefused(game);
  EXPECT_EQ(game.model.boxClosed(0).move, Move::CloseBox);
  EXPECT_TRUE(game.model.clockRunning());

  for (int k = 0; k < kPersonCount; ++k)
    game.state().rows[k].y = std::to_string(game.state().ichiy[k]);
  game.state().keika = 187;
  ASSERT_EQ(game.model.evaluate().move, Move::ShowVerdict);
  EXPECT_TRUE(game.model.verdict().solved());
  EXPECT_FALSE(game.model.clockRunning());
  EXPECT_EQ(game.shared.kiroku, 187);
  expectEverythingRefused(game);
  EXPECT_EQ(game.model.boxClosed(0).move, Move::ShowResults);
  expectEverythingRefused(game);
  EXPECT_EQ(game.model.boxClosed(0).move, Move::CloseBox);
  EXPECT_EQ(game.model.evaluate().reason, Unchanged::Solved);
}

// Which tool sizes and rows a Start, 作成 and a tool choice leave: the selected tool at
// 16 points, the others at 12, and 終 at 16 once pressed.
TEST(GameModelTools, TheSelectedToolIsLargeAndTheHiddenOnesCannotBeChosen) {
  Game game;
  for (int r = 0; r < kFinishTool; ++r) EXPECT_EQ(game.model.toolPoints(r), 12) << r;
  EXPECT_EQ(game.model.chooseTool(kMirrorSlash - 1).reason, Unchanged::ToolHidden);
  EXPECT_EQ(game.model.chooseTool(Finish - 1).reason, Unchanged::ToolHidden);
  game.model.start(0);
  EXPECT_EQ(game.model.toolPoints(0), 16);
  EXPECT_EQ(game.model.chooseTool(2).move, Move::ChooseTool);
  ASSERT_EQ(game.model.create().move, Move::ShowCreationBox);
  game.model.boxClosed(0);
  game.model.chooseTool(Finish - 1);
  game.model.boxClosed(0);
  EXPECT_EQ(game.model.chooseTool(1).move, Move::ChooseTool);
  for (int r = 0; r < kFinishTool; ++r)
    EXPECT_EQ(game.model.toolPoints(r), r == 1 || r == Finish - 1 ? 16 : 12) << r;
  // 作成 empties the rows of the persons and mirrors, and keeps none of the board.
  game.madeLayout();
  game.notices.clear();
  game.model.create();
  for (int r = 0; r < kToolSlots; ++r) EXPECT_EQ(game.state().rows[r].x, "") << r;
  EXPECT_EQ(game.state().ban, Grid{});
  EXPECT_TRUE(game.notices.at(0).cells.all());
  EXPECT_EQ(game.notices.at(0).rows.count(), static_cast<std::size_t>(kToolSlots));
}

TEST(GameModelClock, TicksCountWholeSecondsAcrossMidnight) {
  Game game;
  game.model.start(86399.0);
  game.notices.clear();
  EXPECT_EQ(game.model.tick(86399.4).move, Move::Tick);
  EXPECT_EQ(game.model.seconds(), 0);
  game.model.tick(3.0);
  EXPECT_EQ(game.model.seconds(), 4);
  ASSERT_EQ(game.notices.size(), 2u);
  EXPECT_TRUE(game.notices[1].clockTime);
}

}  // namespace
}  // namespace tavrelo
