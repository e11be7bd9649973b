// What a screen reader is told, read through Qt's accessibility interfaces: the cells'
// names for what they show as the game goes on, the coordinate rows as sentences, the
// selected tool as the checked one, the keypad's boxes, the clock and the help window.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <set>
#include <vector>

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
// The accessible child of the coordinate rows that stands for row r.
QAccessibleInterface& rowOf(const Form1Test& t, int r) {
  QAccessibleInterface* row = interfaceOf(&t.form->rows()).child(r);
  EXPECT_NE(row, nullptr);
  return *row;
}
std::string rowName(const Form1Test& t, int r) {
  return rowOf(t, r).text(QAccessible::Name).toStdString();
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
  EXPECT_EQ(rowName(*this, 0), "Ａ の座標 未入力");

  ModalLog log;
  answerKeypads(*this, log, [] { return std::pair{2, 7}; });
  chooseTool(*this, 3);
  pressCell(*this, 5, 5);
  placed[5][5] = 3;
  expectCellNames(*this, puzzle, placed, 0);
  pressCell(*this, 5, 5);
  EXPECT_EQ(rowName(*this, 2), "Ｃ の座標 2, 7");
  pressCell(*this, 6, 6);  // Ｃ moves on
  placed[5][5] = 0;
  placed[6][6] = 3;
  expectCellNames(*this, puzzle, placed, 0);
  // Each row is read once, as one text; its boxes and brackets are not read on their own,
  // and the rows of creation mode are not read in play.
  QAccessibleInterface& rows = interfaceOf(&form->rows());
  ASSERT_EQ(rows.childCount(), 8);
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(rows.child(r)->role(), QAccessible::StaticText) << r;
    EXPECT_EQ(rows.child(r)->state().invisible, r >= 5) << r;
    EXPECT_EQ(rows.indexOfChild(rows.child(r)), r);
  }
  const QRect row2 = rowOf(*this, 2).rect();
  EXPECT_EQ(rows.childAt(row2.center().x(), row2.center().y()), rows.child(2));
  EXPECT_EQ(row2.size(), QSize(89, 25));

  // A new numbering renames every cell of the new puzzle.
  const Grid next = scriptBoard(scripted, kPlayBoard);
  button("jikuh")->click();
  placed = mirrorsOf(next);
  expectCellNames(*this, next, placed, 5);
  EXPECT_EQ(rowName(*this, 2), "Ｃ の座標 未入力");

  // In creation mode the rows show the mirrors' cells, named by their mirror.
  button("sakusei")->click();
  chooseTool(*this, kMirrorBackslash);
  pressCell(*this, 4, 2);
  EXPECT_EQ(rowName(*this, 6), "鏡 右下がり の座標 4, 2");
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
  // Its headings, its text and then its keys, in every language: Orca reads a dialog's
  // labels only where their words are apart, so they are left to the description.
  const QString read = interfaceOf(help).text(QAccessible::Description);
  EXPECT_TRUE(read.startsWith(u"ポルテカ1b ゲームの説明 水色の８×８ますの鏡の国です。"_s))
      << read.toStdString();
  EXPECT_TRUE(read.endsWith(u"F10 でメニュー，Escape で閉じます。"_s)) << read.toStdString();
  EXPECT_TRUE(interfaceOf(help->findChild<QWidget*>(u"Label3"_s)).state().invisible);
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

void activate(QWidget& window) {
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QAccessible::Id idOf(QAccessibleInterface& object) { return QAccessible::uniqueId(&object); }

// Orca reads no change of a cell's name, only a new object taking the focus: after a key
// that changes the cell under the cursor, that cell is a new object with its new name
// (the smoke test hears it take the focus); after a key that changes nothing it is a new
// object too, that says why.
TEST_F(AccessibilityTest, AKeyOnTheCursorsCellMakesItANewObject) {
  activate(*form);
  button("sakusei")->click();
  form->board().setFocus(Qt::TabFocusReason);
  const auto cursorCell = [this]() -> QAccessibleInterface& {
    QCoreApplication::processEvents();  // the cell is renewed after the key
    return *interfaceOf(&form->board()).focusChild();
  };
  std::set<QAccessible::Id> met{idOf(cursorCell())};
  const struct {
    std::vector<Qt::Key> keys;
    const char* name;  // of the cell under the cursor afterwards
  } steps[] = {
      {{Qt::Key_A}, "1, 1 空き Ａ を選択"},
      {{Qt::Key_Space}, "1, 1 Ａ"},
      {{Qt::Key_Right, Qt::Key_Space}, "2, 1 Ａ"},    // Ａ moves on
      {{Qt::Key_Space}, "2, 1 Ａ ふさがっています"},  // a person's cell takes nothing here
      {{Qt::Key_Slash, Qt::Key_Right, Qt::Key_Space}, "3, 1 鏡 右上がり"},
      {{Qt::Key_Delete}, "3, 1 空き"},
      {{Qt::Key_Delete}, "3, 1 空き 消せる鏡がありません"},
      {{Qt::Key_Right}, "4, 1 空き"},
      {{Qt::Key_Down}, "下 4 から なし"},
      {{Qt::Key_Down}, "下 4 から なし"},  // at the edge the cell is said again
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    for (Qt::Key k : step.keys) {
      QTest::keyClick(&form->board(), k);
      QCoreApplication::processEvents();  // as between a player's keys
    }
    QAccessibleInterface& after = cursorCell();
    EXPECT_EQ(after.text(QAccessible::Name).toStdString(), step.name);
    EXPECT_TRUE(after.state().focused);
    EXPECT_TRUE(met.insert(idOf(after)).second) << "an object met before";
  }
}

// A new puzzle is told where the focus is: the focused button, or the board's cell under
// the cursor, is a new object that says the note, until the next key.
TEST_F(AccessibilityTest, ANewPuzzleIsToldWithTheFocus) {
  activate(*form);
  const std::string note = "新しい問題が始まりました。";
  const struct {
    const char* focus;  // a button, or the board
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string name, description;  // of the object that has the focus, then without the note
    std::string nameAfter;
  } starts[] = {
      {"kaisi", Qt::Key_Space, Qt::NoModifier, "開始：初級", note, "開始：初級"},
      // Renamed; a change of numbering names the level and numbering.
      {"jikuh", Qt::Key_Space, Qt::NoModifier, "-4～3", note + " 初級，座標 -4～3", "-4～3"},
      // Orca reads no description of a label: the cell says the note with its name.
      {"bo", Qt::Key_N, Qt::ControlModifier, "-4, -4 空き " + note, "", "-4, -4 空き"},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.focus);
    QWidget* focus = form->findChild<QWidget*>(QLatin1String(start.focus));
    focus->setFocus(Qt::TabFocusReason);
    const auto focused = [focus]() -> QAccessibleInterface& {
      QCoreApplication::processEvents();  // the note is put after the command
      QAccessibleInterface& widget = interfaceOf(focus);
      return widget.focusChild() ? *widget.focusChild() : widget;
    };
    const QAccessible::Id before = idOf(focused());
    scriptBoard(scripted, kPlayBoard);  // nothing at the cursor's cell (1, 1)
    QTest::keyClick(focus, start.key, start.modifiers);
    QAccessibleInterface& told = focused();
    EXPECT_NE(idOf(told), before);
    EXPECT_EQ(told.text(QAccessible::Name).toStdString(), start.name);
    EXPECT_EQ(told.text(QAccessible::Description).toStdString(), start.description);
    QTest::keyClick(focus, Qt::Key_Shift);  // any key ends the note
    EXPECT_EQ(focused().text(QAccessible::Name).toStdString(), start.nameAfter);
    EXPECT_EQ(focused().text(QAccessible::Description), QString());
  }
}

// A menu item with one of the desktop's keys gives it as the third part of its key
// binding, where Orca reads it, and its press returns before the command runs; an item
// without a key is Qt's own.
TEST_F(AccessibilityTest, MenuItemsTellTheirKeysAndTheirPressReturnsAtOnce) {
  // As a screen reader finds it: a child of its menu.
  const auto itemOf = [](QAction* item) -> QAccessibleInterface& {
    auto* menu = qobject_cast<QMenu*>(item->associatedObjects().value(0));
    EXPECT_NE(menu, nullptr);
    QAccessibleInterface* found = interfaceOf(menu).child(menu->actions().indexOf(item));
    EXPECT_NE(found, nullptr);
    return *found;
  };
  for (const char* name : {"m1a", "m1b", "m1c", "m1d", "m3a", "m4a"}) {
    SCOPED_TRACE(name);
    QAction* item = action(QLatin1String(name));
    QAccessibleInterface& entry = itemOf(item);
    EXPECT_EQ(entry.role(), QAccessible::MenuItem);
    EXPECT_EQ(entry.text(QAccessible::Name), item->text());
    EXPECT_EQ(entry.object(), item);
    ASSERT_NE(entry.actionInterface(), nullptr);
    // The key as the menu shows it (a desktop may have none for quitting).
    const QString key = item->shortcut().toString(QKeySequence::NativeText);
    const QStringList told = key.isEmpty() ? QStringList() : QStringList{{}, {}, key};
    EXPECT_EQ(
        entry.actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        told);
  }
  EXPECT_FALSE(action(u"m1a"_s)->shortcut().isEmpty());
  // 開始 pressed through the screen reader: the clock starts after the press has returned.
  scriptBoard(scripted, kPlayBoard);
  interfaceOf(action(u"m1a"_s))
      .actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(timer()->isActive());
  EXPECT_TRUE(QTest::qWaitFor([this] { return timer()->isActive(); }));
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
