// Start, the level and numbering commands, evaluation, the results and help windows,
// the tool choice and the display operations of the main window.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "board_accessible.h"
#include "board_driver.h"
#include "form2.h"
#include "form3.h"
#include "rows_view.h"
#include "shown_state.h"
#include "text.h"
#include "typed_rows.h"
#include "widgets.h"

namespace tavrelo::testing {
namespace {

using CommandTest = Form1Test;

// Three mirrors, as level 0 lays out.
constexpr BoardRows kBoard = {
    "........",   //
    "..B.....",   //
    "....\\...",  //
    ".A......",   //
    "......C.",   //
    "../..D..",   //
    ".......E",   //
    "/.......",   //
};
// No mirror stands where kBoard has one, and the lower left cell changes from a mirror to Ｅ, which
// must be shown blank. A mirror left over from kBoard therefore shows up as a difference.
constexpr BoardRows kOtherBoard = {
    "C......\\",  //
    "........",   //
    "...A....",   //
    "........",   //
    ".....B..",   //
    ".\\......",  //
    "....D...",   //
    "E....../",   //
};

// The border is counted too, so a count of 3 taken on mondai also means that no view there carries
// a mirror's code.
int mirrorsOn(const Grid& ban) {
  int count = 0;
  for (const auto& column : ban)
    for (std::int16_t c : column) count += isMirror(c);
  return count;
}

// Joins the eight label texts, each closed by a bar, so that one comparison covers them all and a
// leading space or an empty label still shows.
std::string axisTexts(const Form1Test& t, const char* array) {
  std::string all;
  for (int i = 0; i < 8; ++i)
    all += t.label(Form1Test::element(array, i))->text().toStdString() + "|";
  return all;
}

// The board shows the mirrors and the views of `board`, no person, and the state holds
// the puzzle as the snapshot with only the mirrors left in ban.
void expectPuzzleSet(const Form1Test& t, const Grid& board, const GameState& state) {
  // Counts the border cells that have a view. Without it the checks below would also pass on a
  // board whose border is empty all round.
  int seen = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      if (isCorner(x, y)) continue;
      SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
      // The expected views are traced from the given board, not read from the state, so a wrong
      // trace in the program cannot agree with itself.
      const int view = isInterior(x, y) ? board[x][y] : referenceView(board, x, y);
      seen += !isInterior(x, y) && view != kEmpty;
      // A person is in mondai but not on the screen. For an inner cell with Ａ the three checks
      // want the text empty, mondai 1 and ban 0; a mirror is wanted in all three.
      const bool shown = !isInterior(x, y) || isMirror(view);
      EXPECT_EQ(t.cellText(x, y), shown ? moji[view] : "");
      EXPECT_EQ(state.mondai[x][y], view);
      EXPECT_EQ(state.ban[x][y], isMirror(view) ? view : 0);
    }
  EXPECT_GT(seen, 8);  // the board is no trivial case
}

TEST_F(CommandTest, StartSetsAPuzzleSelectsToolAAndStartsTheClock) {
  scripted.now = 100.5;
  // Leftovers of an earlier game are planted in the records and the rows, since checks for 0 and
  // for empty text prove nothing on a fresh form.
  form->state().ichix[3] = 4;
  form->state().ichiy[6] = 2;
  form->state().rows[1].x = "3";
  form->state().rows[6].y = "2";
  const Grid board = scriptBoard(scripted, kBoard);

  button("kaisi")->click();

  // The scripted draws are used up exactly: the puzzle came from them, and no draw was left over.
  EXPECT_TRUE(scripted.randoms.empty());
  expectPuzzleSet(*this, board, form->state());
  for (int k = 0; k < kToolSlots; ++k) {
    EXPECT_EQ(form->state().ichix[k], 0);
    EXPECT_EQ(form->state().ichiy[k], 0);
  }
  EXPECT_EQ(rowX(1), "");
  EXPECT_EQ(rowY(6), "");
  EXPECT_EQ(axisTexts(*this, "tsu"), " 1| 2| 3| 4| 5| 6| 7| 8|");
  EXPECT_EQ(axisTexts(*this, "ysu"), " 1| 2| 3| 4| 5| 6| 7| 8|");
  // sentaku counts from 1 and the buttons from 0, so tool 1 is button 0, the one set in 16 points.
  EXPECT_EQ(shared.sentaku, 1);
  EXPECT_EQ(toolPoints(0), 16.0);
  for (int r = 1; r < 8; ++r) EXPECT_EQ(toolPoints(r), 12.0) << r;
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(timer()->interval(), 200);
  EXPECT_EQ(form->state().kaisijikan, 100);   // 100.5 rounds to the even neighbour
  EXPECT_EQ(text("jikan"), "Time: 0:00:00");  // written by the first tick, not by Start
}

TEST_F(CommandTest, StartDuringAGameThrowsTheOldPuzzleAway) {
  scriptBoard(scripted, kBoard);
  action("m1a")->trigger();
  // Tool 3 is chosen so that Start has something to undo: the type of button 2 has to go back from
  // 16 to 12 points and that of button 0 up to 16.
  button("kigou_2")->click();
  form->state().rows[0].x = "5";
  form->state().seikai = 1;
  scripted.now = 700.2;
  // The draws must be scripted before the trigger, because the puzzle is laid out while the
  // trigger runs.
  const Grid other = scriptBoard(scripted, kOtherBoard);

  action("m1a")->trigger();

  expectPuzzleSet(*this, other, form->state());
  EXPECT_EQ(rowX(0), "");
  EXPECT_EQ(shared.sentaku, 1);
  EXPECT_EQ(toolPoints(0), 16.0);
  EXPECT_EQ(toolPoints(2), 12.0);
  EXPECT_EQ(form->state().seikai, 0);
  EXPECT_EQ(form->state().kaisijikan, 700);
}

TEST_F(CommandTest, LevelItemsMoveTheMarkSetKyuAndStartAPuzzle) {
  struct Case {
    const char* item;
    int kyu;
    const char* caption;
    int mirrors;
  };
  // The last choice is the level already marked: a new puzzle all the same.
  const Case cases[] = {{"m2b", 1, "開始：中級", 8},
                        {"m2c", 2, "開始：上級", 13},
                        {"m2a", 0, "開始：初級", 3},
                        {"m2a", 0, "開始：初級", 3}};
  // All zero at first, so the first case asks just that some puzzle was set; later cases ask that
  // it differs from the one before, even when the level stays the same.
  Grid previous{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    action(QString::fromLatin1(c.item))->trigger();
    EXPECT_EQ(shared.kyu, c.kyu);
    EXPECT_EQ(button("kaisi")->text().toStdString(), c.caption);
    // The marks exclude one another: the chosen item is checked and the other two are not.
    for (const char* item : {"m2a", "m2b", "m2c"})
      EXPECT_EQ(action(QString::fromLatin1(item))->isChecked(), std::string(item) == c.item)
          << item;
    EXPECT_EQ(mirrorsOn(form->state().ban), c.mirrors);
    EXPECT_NE(form->state().mondai, previous);
    EXPECT_TRUE(timer()->isActive());
    previous = form->state().mondai;
  }
}

TEST_F(CommandTest, AxisButtonTogglesTheNumberingAndStartsEachTime) {
  button("jikuh")->click();
  // jiku is what is taken off the numbers 1 to 8 to get the shown ones: with 5 the first label is
  // 1 - 5 = -4 and the last 8 - 5 = 3, with 0 they stay 1 to 8.
  EXPECT_EQ(shared.jiku, 5);
  EXPECT_EQ(button("jikuh")->text().toStdString(), "-4～3");
  EXPECT_FALSE(action("m5a")->isChecked());
  EXPECT_TRUE(action("m5b")->isChecked());
  EXPECT_EQ(axisTexts(*this, "tsu"), "-4|-3|-2|-1| 0| 1| 2| 3|");
  EXPECT_EQ(axisTexts(*this, "ysu"), "-4|-3|-2|-1| 0| 1| 2| 3|");
  const Grid first = form->state().mondai;
  EXPECT_EQ(mirrorsOn(first), 3);

  button("jikuh")->click();
  EXPECT_EQ(shared.jiku, 0);
  EXPECT_EQ(button("jikuh")->text().toStdString(), "1～8");
  EXPECT_TRUE(action("m5a")->isChecked());
  EXPECT_FALSE(action("m5b")->isChecked());
  EXPECT_EQ(axisTexts(*this, "tsu"), " 1| 2| 3| 4| 5| 6| 7| 8|");
  // Going back to the old numbering does not bring back the old puzzle; the second click has set a
  // new one.
  EXPECT_NE(form->state().mondai, first);
}

TEST_F(CommandTest, AxisItemsWriteTheirOwnCaptions) {
  struct Case {
    const char* item;
    int jiku;
    const char* caption;
    const char* numbers;
  };
  // The menu item writes "1to8" where the button writes "1～8" for the same numbering, so the
  // captions cannot be shared between the two tests. The last case picks the numbering already in
  // force and still expects a new puzzle.
  const Case cases[] = {{"m5b", 5, "-4～3", "-4|-3|-2|-1| 0| 1| 2| 3|"},
                        {"m5a", 0, "1to8", " 1| 2| 3| 4| 5| 6| 7| 8|"},
                        {"m5a", 0, "1to8", " 1| 2| 3| 4| 5| 6| 7| 8|"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const Grid before = form->state().mondai;
    action(QString::fromLatin1(c.item))->trigger();
    EXPECT_EQ(shared.jiku, c.jiku);
    EXPECT_EQ(button("jikuh")->text().toStdString(), c.caption);
    EXPECT_EQ(action("m5a")->isChecked(), c.jiku == 0);
    EXPECT_EQ(action("m5b")->isChecked(), c.jiku == 5);
    EXPECT_EQ(axisTexts(*this, "tsu"), c.numbers);
    EXPECT_NE(form->state().mondai, before);
  }
}

// In creation mode the commands keep their changes of setting but start no puzzle.
TEST_F(CommandTest, CreationModeRefusesEveryStart) {
  // A game is started first, so that there is a puzzle, a start time and a running clock which the
  // refused commands could spoil.
  scripted.now = 50.0;
  button("kaisi")->click();
  const GameState before = form->state();
  const std::string cells = [&] {
    std::string all;
    // The index is 10 * x + y, so 18 is the cell (1, 8). Running from 1 to 98 leaves out the
    // corners 0 and 99, and isCorner leaves out 9 and 90.
    for (int i = 1; i < 99; ++i)
      if (!isCorner(i / 10, i % 10)) all += cellText(i / 10, i % 10) + "|";
    return all;
  }();
  // The flag is set directly instead of through the "sakusei" button, which would empty the board
  // and leave nothing to compare.
  form->state().sakuseichu = 1;
  // Time and the number of draws left both give a start away: a restarted clock would hold 900
  // instead of 50, and a new puzzle would take draws.
  scripted.now = 900.0;
  const std::size_t drawsLeft = scripted.randoms.size();

  button("kaisi")->click();
  action("m1a")->trigger();
  action("m2c")->trigger();
  EXPECT_EQ(shared.kyu, 2);
  EXPECT_EQ(button("kaisi")->text().toStdString(), "開始：上級");
  EXPECT_TRUE(action("m2c")->isChecked());
  EXPECT_FALSE(action("m2a")->isChecked());
  button("jikuh")->click();
  EXPECT_EQ(shared.jiku, 5);
  EXPECT_EQ(button("jikuh")->text().toStdString(), "-4～3");
  EXPECT_TRUE(action("m5b")->isChecked());
  action("m5a")->trigger();
  EXPECT_EQ(shared.jiku, 0);
  EXPECT_EQ(button("jikuh")->text().toStdString(), "1to8");
  action("m5b")->trigger();

  EXPECT_EQ(form->state().ban, before.ban);
  EXPECT_EQ(form->state().mondai, before.mondai);
  EXPECT_EQ(form->state().kaisijikan, 50);
  EXPECT_EQ(scripted.randoms.size(), drawsLeft);
  // jiku is 5 by now, yet the labels still read 1 to 8: they belong to the puzzle on the board,
  // and no new one was set.
  EXPECT_EQ(axisTexts(*this, "tsu"), " 1| 2| 3| 4| 5| 6| 7| 8|");
  std::string after;
  for (int i = 1; i < 99; ++i)
    if (!isCorner(i / 10, i % 10)) after += cellText(i / 10, i % 10) + "|";
  EXPECT_EQ(after, cells);
  EXPECT_TRUE(timer()->isActive());
}

// Puts the persons of `board` where they stand and types their shown coordinates.
void placeAnswer(Form1Test& t, const Grid& board, int jiku) {
  restorePersons(t.form->state(), board, jiku);
}

TEST_F(CommandTest, EvaluationOfARightAnswerStopsTheClockAndShowsTheResults) {
  // The order matters. The first round starts with numbering 0; the click on "jikuh" in the second
  // switches to 5 and starts a puzzle by itself, so neither round needs a further Start.
  for (const char* start : {"kaisi", "jikuh"}) {  // numbering 1..8, then -4..3
    SCOPED_TRACE(start);
    scripted.boxes.clear();
    scripted.now = 1000.0;
    const Grid board = scriptBoard(scripted, kBoard);
    button(QString::fromLatin1(start))->click();
    // jiku is read after the click, because "jikuh" has just changed it and the typed coordinates
    // must follow the new numbering.
    placeAnswer(*this, board, shared.jiku);
    scripted.now = 1042.3;
    fireTimer();
    int shown = 0;
    // Starts at -1, a value no elapsed time gives, so a dialog that was never shown cannot pass
    // for one with a record.
    std::int16_t kirokuWhileShown = -1;
    // Stands in for the user at the modal dialog. It notes kiroku while the window is open, which
    // shows that the record of 42 seconds (1042.3 - 1000, rounded) is in place before the results
    // are seen, and then closes the dialog so that the click can return.
    scripted.onModal = [&](QDialog& dialog) {
      ++shown;
      EXPECT_NE(qobject_cast<Form3*>(&dialog), nullptr);
      EXPECT_EQ(dialog.parent(), form.get());
      kirokuWhileShown = shared.kiroku;
      dialog.reject();
    };

    button("hyouka")->click();

    ASSERT_EQ(scripted.boxes.size(), 1u);
    EXPECT_EQ(scripted.boxes[0].title.toStdString(), "正解");
    EXPECT_EQ(scripted.boxes[0].text.toStdString(), "おめでとう！　正解です。");
    EXPECT_EQ(scripted.boxes[0].style, 48);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(kirokuWhileShown, 42);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(text("jikan"), "Time: 0:00:42");
    EXPECT_EQ(form->state().seikai, 1);

    action("m3a")->trigger();  // a solved puzzle is not judged again
    EXPECT_EQ(scripted.boxes.size(), 1u);
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(CommandTest, EvaluationMenuItemGivesAFailureVerdictAndTheGameGoesOn) {
  const Grid board = scriptBoard(scripted, kBoard);
  button("kaisi")->click();
  placeAnswer(*this, board, 0);
  // Everything else stays right. 9 lies outside the numbering 1 to 8, so the y of Ｃ is wrong
  // wherever Ｃ stands, and the verdict counts exactly one wrong place.
  form->state().rows[2].y = "9";

  action("m3a")->trigger();

  ASSERT_EQ(scripted.boxes.size(), 1u);
  EXPECT_EQ(scripted.boxes[0].title.toStdString(), "座標誤答");
  EXPECT_EQ(scripted.boxes[0].text.toStdString(), "残念です！ 座標が，1ヵ所間違っています。");
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(form->state().seikai, 0);
}

// The answer check traces the player's placement into the border of ban; the board goes
// on showing the puzzle's views.
TEST_F(CommandTest, TheBorderShowsThePuzzlesViewsNeverThePlayersTrace) {
  scriptBoard(scripted, kBoard);
  button("kaisi")->click();
  const Grid mondai = form->state().mondai;
  Grid alone{};  // Ａ where Ｅ stands, and no one else
  // personsOf is indexed by the person's code less one, as the codes start at 1 with Ａ.
  const Cell e = personsOf(mondai)[kPersonE - 1];
  alone[e.x][e.y] = kPersonA;
  restorePersons(form->state(), alone, 0);

  button("hyouka")->click();

  ASSERT_EQ(scripted.boxes.size(), 1u);
  // Counts the border cells where ban has come to differ from the puzzle. If there were none, the
  // text check would pass even for a board drawn from ban, so the test demands at least one.
  int traced = 0;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y)) {
        traced += form->state().ban[x][y] != mondai[x][y];
        EXPECT_EQ(cellText(x, y), moji[mondai[x][y]]) << x << ", " << y;
      }
  EXPECT_GT(traced, 0) << "the player's trace is no different from the puzzle's views";
}

TEST_F(CommandTest, EvaluationBeforeAnyStartDoesNothing) {
  bool shown = false;
  scripted.onModal = [&](QDialog&) { shown = true; };
  button("hyouka")->click();
  action("m3a")->trigger();
  EXPECT_TRUE(scripted.boxes.empty());
  EXPECT_FALSE(shown);
}

TEST_F(CommandTest, ResultsListShowsAFreshResultsWindowAndTheClockGoesOn) {
  button("kaisi")->click();
  const std::int32_t started = form->state().kaisijikan;
  // A QPointer turns null when its object is deleted, which tells a dialog that is gone from one
  // that is merely hidden. A plain pointer would dangle here.
  std::vector<QPointer<QDialog>> shown;
  scripted.onModal = [&](QDialog& dialog) {
    EXPECT_NE(qobject_cast<Form3*>(&dialog), nullptr);
    EXPECT_EQ(dialog.parent(), form.get());
    shown.emplace_back(&dialog);
    dialog.reject();
  };
  button("itiran")->click();
  action("m1c")->trigger();
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& dialog : shown) EXPECT_TRUE(dialog.isNull());  // gone once closed
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(form->state().kaisijikan, started);
}

// The desktop's standard keys reach the menu items' commands: a new game, the help.
TEST_F(CommandTest, StandardKeysStartAGameAndShowTheHelp) {
  form->activateWindow();
  // Shortcuts go to the active window, and activation may take a while, so the keys are sent after
  // it has been confirmed.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const Grid board = scriptBoard(scripted, kBoard);
  QTest::keySequence(form.get(), QKeySequence::New);
  expectPuzzleSet(*this, board, form->state());
  EXPECT_TRUE(timer()->isActive());

  QTest::keySequence(form.get(), QKeySequence::HelpContents);
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto help = std::find_if(windows.begin(), windows.end(),
                                 [](QWidget* w) { return qobject_cast<Form2*>(w); });
  ASSERT_NE(help, windows.end());
  EXPECT_TRUE((*help)->isVisible());
}

TEST_F(CommandTest, HelpIsOneTopLevelWindowKeptWhileHidden) {
  auto helpWindows = [] {
    QList<Form2*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* help = qobject_cast<Form2*>(w)) found << help;
    return found;
  };
  action("m4a")->trigger();
  action("m4a")->trigger();
  ASSERT_EQ(helpWindows().size(), 1);
  QPointer<Form2> help = helpWindows().front();
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_TRUE(form->isVisible());

  help->hide();
  action("m4a")->trigger();
  // The pointer must be the same as before hiding: the window is reused, not built again.
  EXPECT_EQ(helpWindows(), QList<Form2*>{help.data()});
  EXPECT_TRUE(help->isVisible());

  // The help window is a window of its own on the screen but still goes when the main window is
  // destroyed.
  form.reset();
  EXPECT_TRUE(help.isNull());
}

// Each showing from hidden opens the help window beside the main window where that
// stands now (2100, 1470 against 915, 1620 twips: 79, -10 px from its client area); a
// shown help window only comes forward and stays where the user moved it.
TEST_F(CommandTest, HelpOpensBesideTheMainWindowWhereverItStandsNow) {
  // There are 15 twips to a pixel: (2100 - 915) / 15 = 79 and (1470 - 1620) / 15 = -10.
  const QPoint designedOffset(79, -10);
  // geometry() leaves out the window frame, and the central widget lies inside the main window's
  // frame and below its menu bar, so the offset does not depend on how the desktop decorates
  // windows.
  auto offsetFromMainClient = [&](const QWidget& help) {
    return help.geometry().topLeft() - form->centralWidget()->mapToGlobal(QPoint(0, 0));
  };
  form->move(40, 60);
  Form2* help = openHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(offsetFromMainClient(*help), designedOffset);

  help->close();
  form->move(220, 130);
  action("m4a")->trigger();
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(offsetFromMainClient(*help), designedOffset);

  // Both windows are moved while the help is shown, so a renewed placing beside the main window
  // would change pos(). move() and pos() both count the frame, hence the plain comparison.
  help->move(10, 20);
  form->move(100, 90);
  action("m4a")->trigger();
  EXPECT_EQ(help->pos(), QPoint(10, 20));
}

TEST_F(CommandTest, ToolButtonsChooseTheToolAndItsTypeSize) {
  button("kigou_2")->click();
  EXPECT_EQ(shared.sentaku, 3);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(toolPoints(r), r == 2 ? 16.0 : 12.0) << r;
  button("kigou_7")->click();
  EXPECT_EQ(shared.sentaku, 8);
  button("kigou_1")->click();
  EXPECT_EQ(shared.sentaku, 2);
  // Choosing tool 2 puts the others back to 12 points except button 7, which keeps its 16 from the
  // earlier press.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(toolPoints(r), r == 1 || r == 7 ? 16.0 : 12.0) << r;
}

TEST_F(CommandTest, KesuEmptiesTheBoardAndRowsButKeepsMirrorsInCreationMode) {
  for (const bool creating : {false, true}) {
    SCOPED_TRACE(creating);
    GameState& state = form->state();
    state.sakuseichu = creating ? 1 : 0;
    // Every cell is made to show Ｅ and drawn before ban is replaced. Screen and ban then disagree
    // on purpose, so the result tells whether kesu goes by the mirrors in ban or by the text on
    // the board.
    for (int i = 0; i < kBoardSize * kBoardSize; ++i) setShown(state, cellOfIndex(i), kPersonE);
    form->board().redraw();
    state.ban = Grid{};
    state.ban[3][4] = kMirrorSlash;
    state.ban[5][5] = kMirrorBackslash;
    state.ban[2][2] = kPersonA + 2;
    for (int r = 0; r < kToolSlots; ++r) state.rows[r] = {"1", "2"};
    // Row 7 has no coordinates of its own: it is written to see kesu leave it.
    form->rows().setValues(7, QStringLiteral("1"), QStringLiteral("2"));
    for (int r = 0; r < 8; ++r) button(element("kigou", r))->setFont(gothicFont(16));
    // Taken just before the call, to show that kesu clears texts and rows but leaves ban itself
    // alone, in both modes.
    const Grid ban = state.ban;

    form->kesu();

    for (int i = 1; i < 99; ++i) {
      const Cell c = cellOfIndex(i);
      if (isCorner(c.x, c.y)) continue;
      // In creation mode (3, 4) and (5, 5) hold mirrors and keep the Ｅ drawn earlier, since kesu
      // does not draw them again. The person code at (2, 2) saves nothing: that cell is emptied in
      // both rounds.
      const bool keeps = creating && isMirror(ban[c.x][c.y]);
      EXPECT_EQ(cellText(c.x, c.y), keeps ? "Ｅ" : "") << i;
    }
    for (int r = 0; r < 7; ++r) {
      EXPECT_EQ(rowX(r), "");
      EXPECT_EQ(rowY(r), "");
      EXPECT_EQ(toolPoints(r), 12.0);
    }
    EXPECT_EQ(rowX(7), "1");
    EXPECT_EQ(rowY(7), "2");
    EXPECT_EQ(toolPoints(7), 16.0);
    EXPECT_EQ(state.ban, ban);
  }
}

TEST_F(CommandTest, DisplayOperationsReachTheWindow) {
  // Writing to ban alone does not count as a change on the screen; cellChanged is what brings the
  // cell's text up to date.
  form->state().ban[1][8] = kPersonA + 2;
  form->cellChanged(1, 8);
  EXPECT_EQ(cellText(1, 8), "Ｃ");
  form->state().ban[9][9] = kPersonA;  // a corner without a cell
  form->cellChanged(9, 9);
  EXPECT_EQ(cellText(9, 9), "");
  button("kaisi")->click();
  form->stopClock();
  EXPECT_FALSE(timer()->isActive());
}

TEST_F(CommandTest, BoardCellsReportPressesWithIndexAndButton) {
  BoardView& board = form->board();
  QSignalSpy spy(&board, &BoardView::pressed);
  struct Press {
    QPoint at;
    Qt::MouseButton button;
    int index;  // -1: nothing is reported
  };
  // The corner points of a QRect are still inside it, so topLeft and bottomRight test the
  // outermost pixels that must count as the cell.
  const QRect c18 = board.cellRect({1, 8});
  const QRect c95 = board.cellRect({9, 5});
  const Press presses[] = {
      {c18.center(), Qt::RightButton, 18},
      {c18.topLeft(), Qt::MiddleButton, 18},
      {c18.bottomRight(), Qt::LeftButton, 18},
      {c95.center(), Qt::LeftButton, 95},
      {c18.topRight() + QPoint(2, 0), Qt::LeftButton, -1},  // the gap after (1, 8)
      {QPoint(2, 2), Qt::LeftButton, -1},                   // the corner (0, 9)
      {board.rect().bottomRight(), Qt::LeftButton, -1},     // the corner (9, 0)
  };
  for (const Press& p : presses) {
    spy.clear();
    QTest::mousePress(&board, p.button, {}, p.at);
    // The release follows so that no button stays down for the next case; press and release
    // together must give one report, not two.
    QTest::mouseRelease(&board, p.button, {}, p.at);
    if (p.index < 0) {
      EXPECT_EQ(spy.size(), 0) << p.at.x() << ", " << p.at.y();
      continue;
    }
    ASSERT_EQ(spy.size(), 1) << p.at.x() << ", " << p.at.y();
    EXPECT_EQ(spy[0][0].toInt(), p.index);
    EXPECT_EQ(spy[0][1].value<Qt::MouseButton>(), p.button);
  }
  // A press through a screen reader is Space's: a left press on an inner cell; on the
  // border it reads the side and reports nothing.
  const auto pressThroughScreenReader = [&](Cell c) {
    spy.clear();
    QAccessible::queryAccessibleInterface(&board)
        ->child(BoardAccessible::childIndex(c))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
  };
  pressThroughScreenReader({5, 5});
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 55);
  EXPECT_EQ(spy[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
  pressThroughScreenReader({9, 5});
  EXPECT_EQ(spy.size(), 0);
}

}  // namespace
}  // namespace tavrelo::testing
