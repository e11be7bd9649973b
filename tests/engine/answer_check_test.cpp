/*
 * Checks how an answer is judged: first the step from two match counts to a verdict and its
 * Japanese text, then evaluate on whole puzzles. A Game traces its rows with SetPuzzle, which
 * stores views and persons in mondai and takes the persons off ban; the tests then put persons on
 * the board, type coordinates and only after that call evaluate. Placement and typing are judged
 * apart, so a test can spoil one while the other stays right. Where a person is moved, the
 * expected number of matching views comes from the reference tracer, not from the engine.
 */
#include "answer_check.h"

#include <gtest/gtest.h>

#include <random>

#include "board_rows.h"
#include "generate.h"
#include "random.h"
#include "recording_display.h"
#include "reference_trace.h"
#include "sight.h"
#include "text.h"
#include "verdict_words.h"

namespace tavrelo {
namespace {

using testing::boardFromRows;
using testing::RecordingDisplay;

// The box's words of verdict v, c as the main window's table gives them.
std::string titleFor(int v, int c) { return verdictWords(verdictFor(v, c).outcome).title; }
std::string sentenceOf(const Verdict& verdict) {
  return fillCounts(verdictWords(verdict.outcome).sentence, verdict);
}
std::string textFor(int v, int c) { return sentenceOf(verdictFor(v, c)); }

// The sentence of the verdict a check reached; a check its guard stopped has none.
std::string checked(GameState& state, Module1& shared, Display& display) {
  // The guard decides whether the verdict is read at all. The bracketed text equals no real
  // sentence, so a check stopped unexpectedly fails the comparison.
  const Evaluation check = evaluate(state, shared, display);
  return check.guard == EvaluationGuard::Runs ? sentenceOf(check.verdict) : "<not checked>";
}

TEST(Verdicts, TextsByteForByte) {
  using enum Verdict::Outcome;
  struct Case {
    int v, c;
    Verdict::Outcome outcome;
    const char* title;
    const char* text;
  };
  // v counts matching views out of 32, c matching coordinates out of 5: {31, 4} gives 32 - 31 = 1
  // wrong view and 5 - 4 = 1 wrong coordinate. Spacing and the small ヵ or ヶ differ between the
  // sentences and are compared exactly, so they must not be evened out.
  const Case cases[] = {
      {32, 5, Solved, "正解", "おめでとう！\u3000正解です。"},
      {32, 3, CoordinatesWrong, "座標誤答", "残念です！ 座標が，2ヵ所間違っています。"},
      {32, 0, CoordinatesWrong, "座標誤答", "残念です！ 座標が，5ヵ所間違っています。"},
      {30, 5, ViewsWrong, "位置誤答", "残念です！ 周りの位置が， 2ヵ所間違っています。"},
      {0, 0, BothWrong, "両方誤答",
       "残念です！ 座標が，5ヶ所，周りの位置が， 32ヵ所間違っています。"},
      {31, 4, BothWrong, "両方誤答",
       "残念です！ 座標が，1ヶ所，周りの位置が， 1ヵ所間違っています。"},
  };
  for (const Case& c : cases) {
    const Verdict verdict = verdictFor(c.v, c.c);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.v << "," << c.c;
    EXPECT_EQ(verdict.solved(), c.outcome == Solved) << c.v << "," << c.c;
    EXPECT_EQ(verdict.wrongCoordinates, 5 - c.c) << c.v << "," << c.c;
    EXPECT_EQ(verdict.wrongViews, 32 - c.v) << c.v << "," << c.c;
    EXPECT_EQ(titleFor(c.v, c.c), c.title) << c.v << "," << c.c;
    EXPECT_EQ(textFor(c.v, c.c), c.text) << c.v << "," << c.c;
  }
  // The characters that are easy to confuse, by their UTF-8 bytes.
  EXPECT_NE(textFor(32, 5).find("\xE3\x80\x80"), std::string::npos);  // U+3000
  // The wide space belongs to the solved sentence; this one has a plain ASCII space after the
  // exclamation mark.
  EXPECT_EQ(textFor(32, 4).find("\xE3\x80\x80"), std::string::npos);
  EXPECT_NE(textFor(0, 0).find("\xE3\x83\xB6"), std::string::npos);  // ヶ U+30F6
  EXPECT_NE(textFor(0, 0).find("\xE3\x83\xB5"), std::string::npos);  // ヵ U+30F5
}

TEST(SolvedTime, ClampsIntoSixteenBits) {
  EXPECT_EQ(solvedTime(0), 0);
  EXPECT_EQ(solvedTime(187), 187);
  EXPECT_EQ(solvedTime(32767), 32767);
  // Cut to signed 16 bits without a clamp, 32768 would become -32768 and 86399 would become 20863
  // (86399 - 65536).
  EXPECT_EQ(solvedTime(32768), 32767);
  EXPECT_EQ(solvedTime(86399), 32767);
  EXPECT_EQ(solvedTime(-5), 0);
}

// A puzzle set from its rows, to be answered by placing persons and typing their rows.
struct Game {
  // Must be declared before display, which keeps a reference to it.
  GameState state;
  Module1 shared;
  RecordingDisplay display{state};
  Grid persons;

  explicit Game(const testing::BoardRows& rows) : persons(boardFromRows(rows)) {
    // This trace takes the persons off ban, so answerRight needs the copy in persons to put them
    // back.
    state.ban = persons;
    miekata(state, display, Hanteinomi::SetPuzzle);
    display.cellText.clear();
  }
  void place(int person, int x, int y) { testing::placePerson(state, person, {x, y}); }
  void placeAndType(int person, int x, int y) {
    place(person, x, y);
    testing::typeRow(state, person - 1, {x, y}, shared.jiku);
  }
  // The puzzle's own persons put back and typed; a person the puzzle lacks keeps its
  // empty row, which reads 0 and matches its record (0, 0).
  void answerRight() { testing::restorePersons(state, persons, shared.jiku); }
};

// Rows run from y = 8 down to y = 1, so the right cells are A (2,3), B (1,1), C (3,6) and E (8,1).
// The tests below use these numbers directly.
const testing::BoardRows kPuzzle = {"....\\...", "........", "..C.....", "......./",
                                    "........",  ".A......", "....../.", "B......E"};  // no Ｄ

TEST(Evaluate, GuardDoesNothing) {
  Game empty(kPuzzle);
  EXPECT_EQ(evaluate(empty.state, empty.shared, empty.display).guard, EvaluationGuard::RowEmpty);
  EXPECT_TRUE(empty.display.events.empty());
  EXPECT_EQ(empty.state.ban[0][1], 0) << "no re-trace before the guard passes";

  Game solved(kPuzzle);
  // With something typed, the stop cannot be put down to wholly empty rows; seikai is what causes
  // it.
  solved.state.rows[0].x = "2";
  solved.state.seikai = 1;
  EXPECT_EQ(evaluate(solved.state, solved.shared, solved.display).guard, EvaluationGuard::Solved);
  EXPECT_TRUE(solved.display.events.empty());
}

TEST(Evaluate, SuccessStopsClockAndHandsOnTime) {
  Game game(kPuzzle);
  game.answerRight();
  game.state.keika = 187;
  const Evaluation check = evaluate(game.state, game.shared, game.display);

  EXPECT_EQ(check.guard, EvaluationGuard::Runs);
  EXPECT_EQ(check.verdict.outcome, Verdict::Outcome::Solved);
  EXPECT_EQ(check.verdict.wrongCoordinates, 0);
  EXPECT_EQ(check.verdict.wrongViews, 0);
  EXPECT_EQ(game.display.events, std::vector<std::string>{"stopClock"});
  EXPECT_EQ(game.state.seikai, 1);
  EXPECT_EQ(game.shared.kiroku, 187);

  // Emptied so that a second stopClock from the next check would show.
  game.display.events.clear();
  EXPECT_EQ(evaluate(game.state, game.shared, game.display).guard, EvaluationGuard::Solved);
  EXPECT_TRUE(game.display.events.empty()) << "a solved puzzle is not checked again";
}

TEST(Evaluate, CountsAreIndependent) {
  {
    SCOPED_TRACE("right placement, one coordinate wrong, one typed in the other numbering");
    Game game(kPuzzle);
    game.answerRight();
    // C stands at x = 3, so only this half of its row is wrong. A row counts once, whichever half
    // is wrong, and the views still all match.
    game.state.rows[2].x = "4";
    // Not zero, so that kiroku still being 0 below proves that a wrong answer hands on no time.
    game.state.keika = 10;
    EXPECT_EQ(checked(game.state, game.shared, game.display),
              "残念です！ 座標が，1ヵ所間違っています。");
    EXPECT_EQ(game.state.seikai, 0);
    EXPECT_EQ(game.shared.kiroku, 0);
    EXPECT_TRUE(game.display.events.empty()) << "the clock keeps running";
  }
  {
    SCOPED_TRACE("Ｅ on a wrong cell with its coordinates typed for that cell");
    Game game(kPuzzle);
    game.answerRight();
    // E leaves (8,1) before it goes to (7,1), or the board would hold two. Its typed row is
    // compared with the cell it now stands on, not with the puzzle's solution, so no coordinate is
    // wrong.
    game.state.ban[8][1] = kEmpty;
    game.placeAndType(5, 7, 1);
    const int wrong = 32 - testing::referenceViewMatches(game.state.ban, game.state.mondai);
    // If the move changed no view, the answer would count as solved and the sentence below would
    // not apply.
    ASSERT_GT(wrong, 0);
    EXPECT_EQ(checked(game.state, game.shared, game.display),
              "残念です！ 周りの位置が，" + numberText(wrong) + "ヵ所間違っています。");
  }
}

TEST(Evaluate, EmptyRowsReadZeroWhichOnlyTheOneToEightNumberingMatches) {
  for (std::int16_t jiku : {0, 5}) {
    Game game(kPuzzle);
    // Set before anything is typed, since placeAndType types in the numbering in force. Shown
    // numbers are internal ones minus jiku, so with 5 an unplaced person's 0 would have to be
    // typed as -5 and the empty row of Ｄ becomes the fourth wrong one.
    game.shared.jiku = jiku;
    game.placeAndType(1, 2, 3);
    game.place(2, 1, 1);
    game.place(3, 3, 6);
    game.place(5, 8, 1);
    // Rows of Ｂ, Ｃ, Ｅ empty; Ｄ unplaced with its row empty.
    EXPECT_EQ(checked(game.state, game.shared, game.display),
              jiku == 0 ? "残念です！ 座標が，3ヵ所間違っています。"
                        : "残念です！ 座標が，4ヵ所間違っています。");
  }
}

TEST(Evaluate, AnotherPlacementWithTheSameViewsIsRight) {
  // Two closed loops of mirrors: rows 2..5 x columns 2..5, and rows 1..3 x columns 3..7.
  // (3,2) and (5,3) lie on both, so every line through them runs round a loop and no
  // border cell sees them: Ｅ may stand in either.
  Game puzzle({"...B...D", "A.......", ".......C", "./..\\...", "........", "../...\\.",
               ".\\E./...", "..\\.../."});
  // The snapshot keeps E at (3,2), while the answer below puts it at (5,3). Success therefore
  // shows that views are compared, not the persons' cells.
  ASSERT_EQ(puzzle.state.mondai[3][2], 5);
  puzzle.placeAndType(1, 1, 7);
  puzzle.placeAndType(2, 4, 8);
  puzzle.placeAndType(3, 8, 6);
  puzzle.placeAndType(4, 8, 8);
  puzzle.placeAndType(5, 5, 3);
  EXPECT_EQ(checked(puzzle.state, puzzle.shared, puzzle.display), textFor(32, 5));
}

TEST(Evaluate, GeneratedPuzzlesAreSolvedByTheirOwnPersons) {
  UnitRandom random(4242);
  std::mt19937 pick(17);
  for (std::int16_t kyu = 0; kyu < kLevelCount; ++kyu)
    for (std::int16_t jiku : {0, 5})
      for (int round = 0; round < 100; ++round) {
        GameState state;
        Module1 shared;
        shared.jiku = jiku;
        RecordingDisplay display{state};
        haichi(state, kyu, display, [&random] { return random(); });
        // Copied before the next call removes the persons from ban.
        const Grid generated = state.ban;
        miekata(state, display, Hanteinomi::SetPuzzle);
        testing::restorePersons(state, generated, jiku);
        // Move one person to a free cell, keeping its typed row: at least the coordinate is wrong.
        GameState moved = state;
        const int k = static_cast<int>(pick() % 5);
        int nx, ny;
        // Draws until the cell is empty. The person's present cell is still occupied, so the move
        // always changes its position.
        do {
          nx = 1 + static_cast<int>(pick() % 8);
          ny = 1 + static_cast<int>(pick() % 8);
        } while (moved.ban[nx][ny] != 0);
        // Board and placement record move together while the typed row keeps the old numbers,
        // which leaves exactly 4 of 5 coordinates right.
        moved.ban[moved.ichix[k]][moved.ichiy[k]] = 0;
        moved.ban[nx][ny] = static_cast<std::int16_t>(k + 1);
        moved.ichix[k] = static_cast<std::int16_t>(nx);
        moved.ichiy[k] = static_cast<std::int16_t>(ny);
        const int viewMatches = testing::referenceViewMatches(moved.ban, moved.mondai);

        Module1 movedShared = shared;
        ASSERT_EQ(checked(moved, movedShared, display), textFor(viewMatches, 4));
        // The move may leave all 32 views as they were; one wrong coordinate must still be enough
        // to withhold success.
        ASSERT_FALSE(verdictFor(viewMatches, 4).solved());

        ASSERT_EQ(checked(state, shared, display), textFor(32, 5))
            << "level " << kyu << " round " << round;
      }
}

}  // namespace
}  // namespace tavrelo
