// What a screen reader is told, read through Qt's accessibility interfaces: the cells'
// names for what they show as the game goes on, the coordinate rows as sentences, the
// selected tool as the checked one, the keypad's boxes, the clock and the help window.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "accessible_interface.h"
#include "board_accessible.h"
#include "board_driver.h"
#include "form2.h"

namespace tavrelo::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using AccessibilityTest = Form1Test;

QAccessibleInterface& interfaceOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return *iface;
}
std::string nameOf(QObject* object) {
  return interfaceOf(object).text(QAccessible::Name).toStdString();
}
// The accessible child of the board that stands for cell (x, y).
QAccessibleInterface& cellOf(const Form1Test& t, int x, int y) {
  QAccessibleInterface* cell =
      interfaceOf(&t.form->board()).child(BoardAccessible::childIndex({x, y}));
  EXPECT_NE(cell, nullptr);
  return *cell;
}
std::string cellName(const Form1Test& t, int x, int y) {
  return cellOf(t, x, y).text(QAccessible::Name).toStdString();
}

// The name each cell should have, worked out here from the board, the persons put and
// the numbering.
std::string expectedName(int x, int y, const Grid& views, const Grid& placed, int jiku) {
  static const char* const kContent[] = {"空き", "Ａ", "Ｂ",          "Ｃ",
                                         "Ｄ",   "Ｅ", "鏡 右上がり", "鏡 右下がり"};
  if (isInterior(x, y))
    return std::to_string(x - jiku) + ", " + std::to_string(y - jiku) + " " +
           kContent[placed[x][y]];
  const char* side = x == 0 ? "左" : x == 9 ? "右" : y == 0 ? "下" : "上";
  const int along = (x == 0 || x == 9 ? y : x) - jiku;
  const int seen = views[x][y];
  return std::string(side) + " " + std::to_string(along) + " から " +
         (seen ? kContent[seen] : "なし");
}

void expectCellNames(const Form1Test& t, const Grid& puzzle, const Grid& placed, int jiku) {
  const Grid views = referenceViews(puzzle);
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (!isCorner(x, y)) {
        EXPECT_EQ(cellName(t, x, y), expectedName(x, y, views, placed, jiku)) << x << ", " << y;
      }
}

// The inner cells of a puzzle that the player sees at its start: only its mirrors.
Grid mirrorsOf(const Grid& puzzle) {
  Grid mirrors{};
  for (int x = kInteriorMin; x <= kInteriorMax; ++x)
    for (int y = kInteriorMin; y <= kInteriorMax; ++y)
      if (isMirror(puzzle[x][y])) mirrors[x][y] = puzzle[x][y];
  return mirrors;
}

TEST_F(AccessibilityTest, CellsAndRowsAreNamedForWhatTheyShowAsTheGameGoesOn) {
  expectCellNames(*this, Grid{}, Grid{}, 0);

  const Grid puzzle = scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  Grid placed = mirrorsOf(puzzle);  // the mirrors, then what the player puts
  expectCellNames(*this, puzzle, placed, 0);
  EXPECT_EQ(nameOf(label(u"L1_0"_s)), "Ａ の座標 未入力");

  ModalLog log;
  answerKeypads(*this, log, [] { return std::pair{2, 7}; });
  chooseTool(*this, 3);
  pressCell(*this, 5, 5);
  placed[5][5] = 3;
  expectCellNames(*this, puzzle, placed, 0);
  pressCell(*this, 5, 5);
  EXPECT_EQ(nameOf(label(u"L1_2"_s)), "Ｃ の座標 2, 7");
  pressCell(*this, 6, 6);  // Ｃ moves on
  placed[5][5] = 0;
  placed[6][6] = 3;
  expectCellNames(*this, puzzle, placed, 0);
  // The row is read once, from its first label; its parts are left out.
  for (const char* part : {"kix", "L2", "kiy", "L3"})
    EXPECT_TRUE(interfaceOf(label(element(part, 2))).state().invisible) << part;
  EXPECT_FALSE(interfaceOf(label(u"L1_2"_s)).state().invisible);

  // A new numbering renames every cell of the new puzzle.
  const Grid next = scriptBoard(scripted, kPlayBoard);
  button("jikuh")->click();
  placed = mirrorsOf(next);
  expectCellNames(*this, next, placed, 5);
  EXPECT_EQ(nameOf(label(u"L1_2"_s)), "Ｃ の座標 未入力");

  // In creation mode the rows show the mirrors' cells, named by their mirror.
  button("sakusei")->click();
  chooseTool(*this, kMirrorBackslash);
  pressCell(*this, 4, 2);
  EXPECT_EQ(nameOf(label(u"L1_6"_s)), "鏡 右下がり の座標 4, 2");
  EXPECT_EQ(cellName(*this, 4, 2), "-1, -3 鏡 右下がり");
}

TEST_F(AccessibilityTest, TheSelectedToolIsTheCheckedOneOfItsGroup) {
  const auto checked = [this] {
    std::string tools;
    for (int r = 0; r < 8; ++r) {
      QAccessibleInterface& tool = interfaceOf(button(element("kigou", r)));
      EXPECT_EQ(tool.role(), QAccessible::RadioButton);
      EXPECT_TRUE(tool.state().checkable);
      if (tool.state().checked) tools += tool.text(QAccessible::Name).toStdString();
    }
    return tools;
  };
  EXPECT_EQ(checked(), "Ａ");
  chooseTool(*this, 4);
  EXPECT_EQ(checked(), "Ｄ");
  button("sakusei")->click();
  EXPECT_EQ(checked(), "Ａ");
  chooseTool(*this, kMirrorSlash);
  EXPECT_EQ(checked(), "鏡 右上がり");
  // Pressing a tool through the screen reader is a click on its button, made after the
  // press has returned.
  interfaceOf(button(element("kigou", 1)))
      .actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([this] { return shared.sentaku == 2; }));
  EXPECT_EQ(checked(), "Ｂ");
  EXPECT_EQ(toolPoints(1), 16);
}

TEST_F(AccessibilityTest, TheClockKeypadAndHelpWindowAreNamed) {
  EXPECT_EQ(nameOf(label(u"jikan"_s)), "経過時間 0:00:00");
  scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  scripted.now = 3725;
  fireTimer();
  EXPECT_EQ(nameOf(label(u"jikan"_s)), "経過時間 1:02:05");

  std::vector<std::string> boxes;
  scripted.onModal = [&](QDialog& dialog) {
    for (const char* box : {"Text_0", "Text_1"})
      boxes.push_back(nameOf(dialog.findChild<QLineEdit*>(QLatin1String(box))));
    dialog.reject();
  };
  pressCell(*this, 5, 5);
  pressCell(*this, 5, 5);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Ａ の x 座標", "Ａ の y 座標"}));

  Form2* help = openHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(interfaceOf(help).role(), QAccessible::Dialog);
  EXPECT_EQ(nameOf(help), "ポルテカ2");
  EXPECT_EQ(interfaceOf(help).text(QAccessible::Description).toStdString(),
            "ポルテカ1b ゲームの説明");
}

// A screen reader that presses 終 is not kept waiting while the box it opens is shown:
// the press returns first, and the click follows.
TEST_F(AccessibilityTest, APressThroughTheScreenReaderReturnsBeforeTheBoxItOpens) {
  button("sakusei")->click();
  bool returned = false;
  std::vector<bool> returnedWhenShown;
  scripted.onBox = [&](const ShownBox&) { returnedWhenShown.push_back(returned); };
  interfaceOf(button(element("kigou", 7)))
      .actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  returned = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !returnedWhenShown.empty(); }));
  EXPECT_EQ(returnedWhenShown, std::vector<bool>{true});
  EXPECT_EQ(scripted.boxes.back().text.toStdString(), "アルファベットをすべてセットしてください。");
}

// An interface Qt made for a widget before the widget was given its own gives way.
TEST(AccessibleInterfaceTest, ReplacesAnInterfaceMadeBefore) {
  QLabel label(u"x"_s);
  EXPECT_EQ(interfaceOf(&label).role(), QAccessible::StaticText);
  setAccessibleInterface(label,
                         [](QWidget& w) { return new QAccessibleWidget(&w, QAccessible::Window); });
  EXPECT_EQ(interfaceOf(&label).role(), QAccessible::Window);
  setAccessibleInterface(label,
                         [](QWidget& w) { return new QAccessibleWidget(&w, QAccessible::Dialog); });
  EXPECT_EQ(interfaceOf(&label).role(), QAccessible::Dialog);
}

}  // namespace
}  // namespace tavrelo::testing
