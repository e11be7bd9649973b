// Creation mode: entering it, laying out persons and mirrors with presses, the refused
// and the accepted finish, and solving a made puzzle with the mouse.
#include <QApplication>

#include "board_driver.h"
#include "shown_cell.h"
#include "text.h"

namespace tavrelo::testing {
namespace {

using CreationTest = Form1Test;

// Texts as escapes, so that a look-alike character cannot pass.
const std::string kTitle = "\u4F5C\u6210";  // 作成
const std::string kWelcome =
    "\u30A2\u30EB\u30D5\u30A1\u30D9\u30C3\u30C8\u3084\u93E1\u3092\u30BB\u30C3\u30C8\u3057\u307E"
    "\u3057"
    "\u3087\u3046\u3002\r\n\u3067\u304D\u305F\u3089\u300C\u7D42\u300D\u3092\u30AF\u30EA\u30C3\u30AF"
    "\u3057\u3066\u304F\u3060\u3055\u3044\u3002";  // アルファベットや鏡をセットしましょう。 CR LF
                                                   // できたら「終」をクリックしてください。
const std::string kIncomplete =
    "\u30A2\u30EB\u30D5\u30A1\u30D9\u30C3\u30C8\u3092\u3059\u3079\u3066\u30BB\u30C3\u30C8\u3057"
    "\u3066"
    "\u304F\u3060\u3055\u3044\u3002";  // アルファベットをすべてセットしてください。
const std::string kHandOver =
    "[OK]\u3092\u30AF\u30EA\u30C3\u30AF\u3057\u3066\uFF0C\u8AB0\u304B\u306B\u89E3\u304B\u305B\u307E"
    "\u3057\u3087\u3046\u3002";  // [OK]をクリックして，誰かに解かせましょう。
const std::string kRight = "\u6B63\u89E3";  // 正解

void expectBox(const ShownBox& box, const std::string& text, int style) {
  EXPECT_EQ(box.text.toStdString(), text);
  EXPECT_EQ(box.style, style);
  EXPECT_EQ(box.title.toStdString(), kTitle);
}

bool rowShown(const Form1Test& t, int row) {
  return t.form->rows().isVisible() && t.form->rows().rowShown(row);
}

std::string row(const Form1Test& t, int r) { return t.rowX(r) + "," + t.rowY(r); }

// Every interior cell shows the text of its code, every border cell is empty and 0.
void expectBoardShows(const Form1Test& t, const Grid& ban) {
  EXPECT_EQ(t.form->state().ban, ban);
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (!isCorner(x, y)) {
        EXPECT_EQ(t.cellText(x, y), isInterior(x, y) ? moji[ban[x][y]] : "") << x << "," << y;
      }
}

// Lays out `rows` with tool choices and left presses, in reading order.
Grid layOut(Form1Test& t, const BoardRows& rows) {
  const Grid layout = boardFromRows(rows);
  for (const Cell& c : readingOrder()) {
    const int tool = layout[c.x][c.y];
    if (tool == kEmpty) continue;
    chooseTool(t, tool);
    pressCell(t, c.x, c.y);
  }
  return layout;
}

TEST_F(CreationTest, EnteringDuringAGameEmptiesTheBoardAndShowsTheMirrorTools) {
  scripted.now = 300.0;
  button("kaisi")->click();
  chooseTool(*this, 2);
  pressCell(*this, 5, 5);
  form->state().rows[1].x = "4";
  form->state().seikai = 1;
  const Grid mondai = form->state().mondai;
  std::int16_t creatingWhileShown = -1;
  scripted.onBox = [&](const ShownBox&) { creatingWhileShown = form->state().sakuseichu; };

  button("sakusei")->click();

  ASSERT_EQ(scripted.boxes.size(), 1u);
  expectBox(scripted.boxes[0], kWelcome, 32);
  EXPECT_EQ(creatingWhileShown, 0);  // the mode begins once the box is closed
  EXPECT_EQ(form->state().sakuseichu, 1);
  EXPECT_EQ(form->state().seikai, 0);
  expectBoardShows(*this, Grid{});
  for (int r = 0; r < 8; ++r) EXPECT_EQ(row(*this, r), ",") << r;
  for (int k = 0; k < kToolSlots; ++k)
    EXPECT_EQ(form->state().ichix[k] + form->state().ichiy[k], 0) << k;
  for (int r = 0; r < 8; ++r) EXPECT_TRUE(button(element("kigou", r))->isVisible()) << r;
  for (int r = 0; r < 7; ++r) EXPECT_TRUE(rowShown(*this, r)) << r;
  EXPECT_FALSE(rowShown(*this, 7));
  EXPECT_EQ(shared.sentaku, 1);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(toolPoints(r), r == 0 ? 16.0 : 12.0) << r;
  EXPECT_EQ(form->state().mondai, mondai);
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(form->state().kaisijikan, 300);

  // Start starts no puzzle while the puzzle is being made.
  scripted.now = 400.0;
  const std::size_t draws = scripted.randoms.size();
  button("kaisi")->click();
  EXPECT_EQ(scripted.randoms.size(), draws);
  expectBoardShows(*this, Grid{});
  EXPECT_EQ(form->state().kaisijikan, 300);
}

// Each press with its tool and button, and what it does to ban, the cell texts and the
// selected tool's row; the numbering never shows in the rows.
TEST_F(CreationTest, PressesLayOutAndEraseByToolAndButton) {
  for (const char* numbering : {"m5a", "m5b"}) {
    SCOPED_TRACE(numbering);
    action(QString::fromLatin1(numbering))->trigger();
    button("sakusei")->click();  // the second time round also starts from an empty board
    struct Change {
      int x, y, code;
    };
    struct Case {
      int tool, x, y;
      Qt::MouseButton button;
      std::vector<Change> changes;
      const char* row;  // the selected tool's row afterwards
      const char* what;
    };
    const Qt::MouseButton L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
    const Case cases[] = {
        {1, 2, 3, L, {{2, 3, 1}}, "2,3", "person on an empty cell"},
        {1, 4, 5, R, {}, "2,3", "right press on an empty cell"},
        {1, 4, 5, M, {}, "2,3", "middle button"},
        {1, 0, 5, L, {}, "2,3", "border cell"},
        {1, 4, 5, L, {{2, 3, 0}, {4, 5, 1}}, "4,5", "the person moves"},
        {1, 4, 5, L, {}, "4,5", "its own cell"},
        {2, 4, 5, L, {}, ",", "another person's cell"},
        {6, 2, 3, L, {{2, 3, 6}}, "2,3", "／ where the person stood"},
        {6, 3, 3, L, {{3, 3, 6}}, "3,3", "a second ／: both stay"},
        {6, 4, 5, L, {}, "3,3", "mirror tool on a person"},
        {6, 2, 3, L, {}, "3,3", "mirror tool on a mirror"},
        {7, 8, 8, L, {{8, 8, 7}}, "8,8", "＼"},
        {1, 2, 3, L, {}, "4,5", "person tool on a mirror"},
        {1, 2, 3, R, {}, "4,5", "person tool, right press on a mirror"},
        {6, 4, 5, R, {}, "3,3", "right press on a person"},
        {6, 1, 1, R, {}, "3,3", "right press on an empty cell"},
        {6, 8, 8, M, {}, "3,3", "middle button on a mirror"},
        {6, 8, 8, R, {{8, 8, 0}}, ",", "＼ erased with ／ selected: the row of ／ is emptied"},
        {7, 3, 3, R, {{3, 3, 0}}, ",", "／ erased with ＼ selected"},
        {7, 2, 3, L, {}, ",", "＼ on a ／"},
        {5, 1, 1, L, {{1, 1, 5}}, "1,1", "a corner of the interior"},
    };
    Grid expected{};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      chooseTool(*this, c.tool);
      const auto ichix = form->state().ichix;
      const auto ichiy = form->state().ichiy;
      const std::string rows = [&] {
        std::string all;
        for (int r = 0; r < 7; ++r) all += r == c.tool - 1 ? "*|" : row(*this, r) + "|";
        return all;
      }();

      pressCell(*this, c.x, c.y, c.button);

      for (const Change& change : c.changes)
        expected[change.x][change.y] = static_cast<std::int16_t>(change.code);
      expectBoardShows(*this, expected);
      EXPECT_EQ(row(*this, c.tool - 1), c.row);
      std::string after;
      for (int r = 0; r < 7; ++r) after += r == c.tool - 1 ? "*|" : row(*this, r) + "|";
      EXPECT_EQ(after, rows);  // no other row changes
      // The record of the selected tool is the cell its row shows, 0 when the row is empty.
      const std::string shown = plainDigits(form->state().ichix[c.tool - 1]) + "," +
                                plainDigits(form->state().ichiy[c.tool - 1]);
      EXPECT_EQ(shown, std::string(c.row) == "," ? "0,0" : c.row);
      for (int k = 0; k < kToolSlots; ++k) {
        if (k == c.tool - 1) continue;
        EXPECT_EQ(form->state().ichix[k], ichix[k]) << k;
        EXPECT_EQ(form->state().ichiy[k], ichiy[k]) << k;
      }
    }
  }
}

constexpr BoardRows kFourPersons = {
    "A.......",   //
    "...\\....",  //
    "........",   //
    "..B..../",   //
    "........",   //
    "...../..",   //
    ".C......",   //
    ".......D",   //
};

// A refused finish changes nothing, and "終" then lays nothing out; the type of "終"
// stays at 16 points from its first press on, through another entry into creation mode.
TEST_F(CreationTest, FinishIsRefusedWhileAPersonIsMissing) {
  button("sakusei")->click();
  const Grid layout = layOut(*this, kFourPersons);
  scripted.boxes.clear();
  std::vector<std::string> rows;
  for (int r = 0; r < 7; ++r) rows.push_back(row(*this, r));
  const GameState before = form->state();

  chooseTool(*this, kFinishTool);

  ASSERT_EQ(scripted.boxes.size(), 1u);
  expectBox(scripted.boxes[0], kIncomplete, 48);
  EXPECT_EQ(form->state().sakuseichu, 1);
  EXPECT_EQ(shared.sentaku, 8);
  expectBoardShows(*this, layout);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(row(*this, r), rows[r]) << r;
  for (int r = 5; r < 8; ++r) EXPECT_TRUE(button(element("kigou", r))->isVisible()) << r;
  for (int r = 0; r < 8; ++r) EXPECT_EQ(toolPoints(r), r == 7 ? 16.0 : 12.0) << r;

  // Tool 8 selected: no press does anything.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    for (const Cell c : {Cell{5, 5}, Cell{4, 7}, Cell{6, 3}, Cell{1, 8}})
      pressCell(*this, c.x, c.y, b);
  expectBoardShows(*this, layout);
  EXPECT_EQ(form->state().ichix, before.ichix);
  EXPECT_EQ(form->state().ichiy, before.ichiy);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(row(*this, r), r < 7 ? rows[r] : ",") << r;
  EXPECT_EQ(scripted.boxes.size(), 1u);

  chooseTool(*this, 1);
  EXPECT_EQ(toolPoints(7), 16.0);
  button("sakusei")->click();
  EXPECT_EQ(toolPoints(7), 16.0);
  expectBoardShows(*this, Grid{});
}

constexpr BoardRows kNoMirror = {
    "....A...",  //
    "........",  //
    "B.......",  //
    "........",  //
    "......C.",  //
    "...D....",  //
    "........",  //
    ".E......",  //
};
constexpr BoardRows kMirrors = {
    "..\\...A.",   //
    "/....../",    //
    "...B....",    //
    ".\\..\\...",  //
    "C.......",    //
    "..../.E.",    //
    ".D......",    //
    "...\\...\\",  //
};

// The hand-over: the views of the layout traced independently are shown with the
// mirrors, the persons and the creation tools are hidden, tool Ａ is selected, and the
// puzzle is solved with the mouse like a generated one. Its clock starts from zero.
TEST_F(CreationTest, FinishHandsTheLayoutOverToBeSolved) {
  for (const auto* rows : {&kNoMirror, &kMirrors}) {
    SCOPED_TRACE(rows == &kNoMirror ? "no mirror" : "mirrors");
    scripted.now = 2000.0;
    button("kaisi")->click();  // a running game, given up
    button("sakusei")->click();
    const Grid layout = layOut(*this, *rows);
    scripted.boxes.clear();
    bool personsShownDuringBox = false;
    scripted.onBox = [&](const ShownBox&) {
      personsShownDuringBox = true;
      for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y)
          if (isPerson(layout[x][y]))
            personsShownDuringBox = personsShownDuringBox && cellText(x, y) == moji[layout[x][y]];
    };
    scripted.now = 2033.0;

    chooseTool(*this, kFinishTool);
    scripted.onBox = nullptr;

    ASSERT_EQ(scripted.boxes.size(), 1u);
    expectBox(scripted.boxes[0], kHandOver, 48);
    EXPECT_TRUE(personsShownDuringBox);
    EXPECT_EQ(form->state().sakuseichu, 0);
    Grid mirrorsOnly{};
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y) {
        if (isCorner(x, y)) continue;
        SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
        const int code = isInterior(x, y) ? layout[x][y] : referenceView(layout, x, y);
        EXPECT_EQ(form->state().mondai[x][y], code);
        EXPECT_EQ(cellText(x, y), isPerson(code) && isInterior(x, y) ? "" : moji[code]);
        if (isMirror(code)) mirrorsOnly[x][y] = static_cast<std::int16_t>(code);
      }
    EXPECT_EQ(form->state().ban, mirrorsOnly);
    for (int k = 0; k < kToolSlots; ++k)
      EXPECT_EQ(form->state().ichix[k] + form->state().ichiy[k], 0) << k;
    for (int r = 0; r < 7; ++r) EXPECT_EQ(row(*this, r), ",") << r;
    for (int r = 5; r < 8; ++r) {
      EXPECT_FALSE(button(element("kigou", r))->isVisible()) << r;
      EXPECT_FALSE(rowShown(*this, r)) << r;
    }
    EXPECT_EQ(shared.sentaku, 1);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(toolPoints(r), r == 0 || r == 7 ? 16.0 : 12.0) << r;
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(form->state().kaisijikan, 2033);

    const std::string views = [&] {
      std::string all;
      for (int i = 1; i < 99; ++i)
        if (isBorder(i / 10, i % 10) || isMirror(layout[i / 10][i % 10]))
          all += cellText(i / 10, i % 10) + "|";
      return all;
    }();
    placeAndType(*this, personsOf(form->state().mondai));
    std::string after;
    for (int i = 1; i < 99; ++i)
      if (isBorder(i / 10, i % 10) || isMirror(layout[i / 10][i % 10]))
        after += cellText(i / 10, i % 10) + "|";
    EXPECT_EQ(after, views);  // placing the persons removed nothing
    scripted.onModal = [](QDialog& dialog) { dialog.reject(); };
    scripted.boxes.clear();
    button("hyouka")->click();
    ASSERT_EQ(scripted.boxes.size(), 1u);
    EXPECT_EQ(scripted.boxes[0].title.toStdString(), kRight);
    scripted.onModal = nullptr;
  }
}

// The board can be drawn again from the state at any time: after each step of a game and
// of a made puzzle, and while creation mode's welcome is shown over an emptied board,
// every cell was last drawn with what the state says it shows, which the screen
// reader's names read. A notice the engine or the window leaves out, views read from
// ban's border (which the answer check writes), or views still counted as shown once
// their board is gone, leave a cell drawn otherwise.
TEST_F(CreationTest, EveryStepLeavesTheBoardDrawnFromTheState) {
  const auto expectDrawnFromState = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int i = 0; i < kBoardSize * kBoardSize; ++i)
      if (const Cell c = cellOfIndex(i); isShownCell(c.x, c.y)) {
        EXPECT_EQ(form->board().shown(c), shownCode(form->state(), c)) << c.x << "," << c.y;
      }
  };
  const auto emptyCell = [&] {
    for (const Cell& c : readingOrder())
      if (form->state().ban[c.x][c.y] == kEmpty) return c;
    return Cell{0, 0};
  };
  button("kaisi")->click();
  expectDrawnFromState("a puzzle set");
  chooseTool(*this, kPersonA);
  for (int move = 0; move < 2; ++move) {
    const Cell c = emptyCell();
    pressCell(*this, c.x, c.y);
  }
  expectDrawnFromState("a person put and moved");
  form->state().rows[0] = {"1", "1"};
  button("hyouka")->click();
  ASSERT_EQ(scripted.boxes.size(), 1u) << "a wrong answer";
  expectDrawnFromState("a wrong answer checked");
  scripted.onBox = [&](const ShownBox&) { expectDrawnFromState("creation mode's welcome"); };
  button("sakusei")->click();
  scripted.onBox = nullptr;
  expectDrawnFromState("creation mode entered");
  layOut(*this, kMirrors);
  expectDrawnFromState("a puzzle laid out");
  chooseTool(*this, kFinishTool);
  expectDrawnFromState("the made puzzle handed over");
}

}  // namespace
}  // namespace tavrelo::testing
