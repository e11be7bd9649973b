// Play without a mouse: the board's place in the tab order, the cursor's walk and its
// outline, keys that do what the mouse presses and the tool buttons do, and whole games
// played and made with the keyboard alone.
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <variant>

#include "board_driver.h"
#include "form3.h"
#include "name_codec.h"
#include "record_bytes.h"

namespace tavrelo::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

QWidget* focus() { return QApplication::focusWidget(); }
// The board with the focus, or none.
BoardView* focusedBoard() { return qobject_cast<BoardView*>(focus()); }
bool sameCell(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(focus(), nullptr);
  QTest::keyClick(focus(), k, modifiers);
}

// A key whose text is not the key's own, as a layout or an input method in direct mode
// gives a full-width letter.
void keyText(const QString& text) {
  QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, text, Qt::NoModifier);
}

void commit(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(focus(), &event);
}

void activate(QWidget& window) {
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Tab (or Backtab) until `reached` holds; fails after a lap too many.
void tabUntil(const std::function<bool()>& reached, Qt::Key direction = Qt::Key_Tab) {
  for (int i = 0; i < 150 && !reached(); ++i) key(direction);
  ASSERT_TRUE(reached()) << "focus never got there";
}
void tabTo(QWidget* target) {
  tabUntil([target] { return focus() == target; });
}
void tabToBoard() {
  tabUntil([] { return focusedBoard() != nullptr; });
}

// The cell with the focus: the cursor's while the board has it.
Cell cursorCell() {
  const BoardView* board = focusedBoard();
  return board ? board->cursor() : Cell{-1, -1};
}

// Arrow keys from the cursor to `target`, across before up or down unless a corner is in
// the way.
void walkTo(Cell target) {
  for (int i = 0; i < 40; ++i) {
    const Cell at = cursorCell();
    ASSERT_GE(at.x, 0) << "the board lost the focus";
    if (at.x == target.x && at.y == target.y) return;
    const bool across = at.x != target.x && !isCorner(target.x > at.x ? at.x + 1 : at.x - 1, at.y);
    if (across)
      key(target.x > at.x ? Qt::Key_Right : Qt::Key_Left);
    else
      key(target.y > at.y ? Qt::Key_Up : Qt::Key_Down);
  }
  FAIL() << "the cursor never reached " << target.x << ", " << target.y;
}

class KeyboardTest : public Form1Test {
 public:
  KeyboardTest() { activate(*form); }

  // A fresh window on fresh shared variables, as the next case needs.
  void restart() {
    shared = Module1{};
    scripted.boxes.clear();
    scripted.randoms.clear();
    scripted.onModal = nullptr;
    remake();
    activate(*form);
  }

  BoardView& board() const { return form->board(); }
};

TEST_F(KeyboardTest, TheBoardIsOneTabStopAfterTheToolsAndTheCursorWalksItsCells) {
  tabTo(button(element("kigou", kPersonCount - 1)));
  key(Qt::Key_Tab);
  ASSERT_NE(focusedBoard(), nullptr) << "the board follows the last tool button shown";
  const auto focusable = [this] {
    int n = board().focusPolicy() != Qt::NoFocus;
    for (QWidget* w : board().findChildren<QWidget*>()) n += w->focusPolicy() != Qt::NoFocus;
    return n;
  };

  struct Step {
    Qt::Key key;
    int x, y;
  };
  // Starting on (1, 1); the corners are never entered: moving along a border towards one
  // stays on the border's last cell.
  const Step walk[] = {
      {Qt::Key_unknown, 1, 1}, {Qt::Key_Left, 0, 1},     {Qt::Key_Left, 0, 1},
      {Qt::Key_Down, 0, 1},    {Qt::Key_Right, 1, 1},    {Qt::Key_Down, 1, 0},
      {Qt::Key_Down, 1, 0},    {Qt::Key_Left, 1, 0},     {Qt::Key_End, 8, 0},
      {Qt::Key_Right, 8, 0},   {Qt::Key_PageUp, 8, 9},   {Qt::Key_Up, 8, 9},
      {Qt::Key_Right, 8, 9},   {Qt::Key_Home, 1, 9},     {Qt::Key_Down, 1, 8},
      {Qt::Key_Home, 0, 8},    {Qt::Key_Up, 0, 8},       {Qt::Key_PageDown, 0, 1},
      {Qt::Key_End, 9, 1},     {Qt::Key_PageUp, 9, 8},   {Qt::Key_Up, 9, 8},
      {Qt::Key_Left, 8, 8},    {Qt::Key_PageDown, 8, 0}, {Qt::Key_Up, 8, 1},
      {Qt::Key_Home, 0, 1},
  };
  for (const Step& s : walk) {
    if (s.key != Qt::Key_unknown) key(s.key);
    const Cell at = cursorCell();
    EXPECT_EQ(at.x, s.x) << "after key " << s.key << " towards " << s.x << ", " << s.y;
    EXPECT_EQ(at.y, s.y) << "after key " << s.key << " towards " << s.x << ", " << s.y;
    EXPECT_EQ(focusable(), 1);
  }
  // Every cell of the board is reached.
  for (const Cell target : {Cell{9, 8}, Cell{5, 9}, Cell{4, 0}, Cell{0, 8}}) {
    walkTo(target);
    EXPECT_EQ(cursorCell().x, target.x);
    EXPECT_EQ(cursorCell().y, target.y);
  }

  // Tab leaves the board, Backtab comes back to the cell the cursor stood on.
  key(Qt::Key_Tab);
  EXPECT_EQ(focusedBoard(), nullptr);
  key(Qt::Key_Backtab);
  EXPECT_EQ(cursorCell().x, 0);
  EXPECT_EQ(cursorCell().y, 8);
  // Keys with Ctrl or Alt are not the board's.
  key(Qt::Key_Right, Qt::ControlModifier);
  key(Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(cursorCell().x, 0);
  EXPECT_EQ(shared.sentaku, 1);
}

TEST_F(KeyboardTest, TheOutlineShowsOnlyWhileTheBoardHasTheFocusAfterAKey) {
  scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  const QImage untouched = form->grab().toImage();
  const Cell first{1, 1};
  const auto outlined = [this](Cell c) {
    const QImage image = board().grab(board().cellRect(c)).toImage();
    return image.pixelColor(0, 0) == QColor(Qt::black) &&
           image.pixelColor(1, 1) == QColor(Qt::black) &&
           image.pixelColor(2, 2) == QColor(Qt::white) &&
           image.pixelColor(image.width() - 2, image.height() / 2) == QColor(Qt::black);
  };

  tabToBoard();
  EXPECT_TRUE(outlined(first)) << "arriving with Tab shows where the cursor is";
  pressCell(*this, 5, 5);
  EXPECT_FALSE(outlined(first)) << "a mouse press hides it";
  EXPECT_EQ(focus(), &board()) << "and leaves the focus where it was";
  EXPECT_TRUE(sameCell(board().cursor(), first));
  // Nothing else drawn by the keyboard remains: the window is as it was before any key
  // but for the person the press put down.
  QImage now = form->grab().toImage();
  const QRect pressed =
      board().cellRect({5, 5}).translated(board().pos() + form->centralWidget()->pos());
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x)
      if (!pressed.contains(x, y) && now.pixel(x, y) != untouched.pixel(x, y)) {
        ADD_FAILURE() << "pixel " << x << ", " << y << " changed";
        y = now.height();
        break;
      }

  key(Qt::Key_Right);
  EXPECT_TRUE(outlined({2, 1}));
  EXPECT_FALSE(outlined(first));
  key(Qt::Key_Tab);
  EXPECT_FALSE(outlined({2, 1})) << "without the focus there is no cursor";
  key(Qt::Key_Backtab);
  EXPECT_TRUE(outlined({2, 1}));
}

// One action, once with the mouse and once with the keyboard, on equal windows.
struct Click {
  int tool;  // kigou(tool - 1)
};
struct Press {
  Qt::MouseButton button;
};
struct Typed {
  QString text;
  bool inputMethod;
};
using MouseAction = std::variant<std::monostate, Click, Press>;
using KeyAction = std::variant<Qt::Key, Typed>;

struct Outcome {
  GameState state;
  std::vector<std::string> cells, rows;
  std::int16_t sentaku;
  std::vector<double> points;
  int keypads;
  std::size_t boxes;
};

TEST_F(KeyboardTest, KeysDoWhatTheMouseDoes) {
  enum Mode { kPlay, kCreation };
  struct Case {
    const char* what;
    Mode mode;
    int tool;
    Cell cell;
    MouseAction mouse;
    KeyAction keys;
  };
  // In play Ａ stands on (3, 3) and the puzzle's mirror "／" on (2, 3); in creation mode Ａ on
  // (3, 3) and a "／" on (4, 4).
  // clang-format off
  const Case cases[] = {
      {"Space on an empty cell moves the person", kPlay, 1, {5, 5}, Press{Qt::LeftButton}, Qt::Key_Space},
      {"Return", kPlay, 1, {6, 2}, Press{Qt::LeftButton}, Qt::Key_Return},
      {"Enter on its own cell opens the keypad", kPlay, 1, {3, 3}, Press{Qt::LeftButton}, Qt::Key_Enter},
      // Delete and Backspace never put a person nor open the keypad, as a right press does.
      {"Delete in play puts nobody", kPlay, 1, {7, 7}, std::monostate{}, Qt::Key_Delete},
      {"Backspace on the person's own cell", kPlay, 1, {3, 3}, std::monostate{}, Qt::Key_Backspace},
      {"Backspace on a mirror", kPlay, 1, {2, 3}, Press{Qt::RightButton}, Qt::Key_Backspace},
      {"Space on the border", kPlay, 1, {0, 4}, Press{Qt::LeftButton}, Qt::Key_Space},
      {"Space puts a mirror", kCreation, 6, {6, 6}, Press{Qt::LeftButton}, Qt::Key_Space},
      {"Delete erases a mirror", kCreation, 7, {4, 4}, Press{Qt::RightButton}, Qt::Key_Delete},
      {"Backspace with a person tool", kCreation, 1, {4, 4}, Press{Qt::RightButton}, Qt::Key_Backspace},
      {"Space moves a person in creation", kCreation, 1, {8, 1}, Press{Qt::LeftButton}, Qt::Key_Space},
      {"c", kPlay, 1, {1, 1}, Click{3}, Qt::Key_C},
      {"Shift+E", kPlay, 1, {1, 1}, Click{5}, Typed{u"E"_s, false}},
      {"full-width Ｂ", kPlay, 1, {1, 1}, Click{2}, Typed{u"Ｂ"_s, false}},
      {"ｄ committed", kPlay, 1, {1, 1}, Click{4}, Typed{u"ｄ"_s, true}},
      {"/ in play", kPlay, 1, {1, 1}, std::monostate{}, Qt::Key_Slash},
      {"/ in creation", kCreation, 1, {1, 1}, Click{6}, Qt::Key_Slash},
      {"\\ in creation", kCreation, 1, {1, 1}, Click{7}, Qt::Key_Backslash},
      {"＼ committed", kCreation, 1, {1, 1}, Click{7}, Typed{u"＼"_s, true}},
      {"￥ committed", kCreation, 1, {1, 1}, Click{7}, Typed{u"￥"_s, true}},
      {"／ typed", kCreation, 1, {1, 1}, Click{6}, Typed{u"／"_s, false}},
      {"an ideographic space committed", kPlay, 1, {4, 4}, Press{Qt::LeftButton}, Typed{u"\u3000"_s, true}},
      {"f chooses nothing", kPlay, 2, {1, 1}, std::monostate{}, Qt::Key_F},
  };
  // clang-format on

  const auto run = [this](const Case& c, bool byKeys) {
    restart();
    ModalLog log;
    answerKeypads(*this, log, [] { return std::pair{4, 5}; });
    if (c.mode == kPlay) {
      scriptBoard(scripted, kPlayBoard);
      button("kaisi")->click();
      pressCell(*this, 3, 3);
    } else {
      button("sakusei")->click();
      pressCell(*this, 3, 3);
      chooseTool(*this, kMirrorSlash);
      pressCell(*this, 4, 4);
    }
    chooseTool(*this, c.tool);
    const std::size_t boxesBefore = scripted.boxes.size();
    if (byKeys) {
      tabToBoard();
      walkTo(c.cell);
      if (const auto* k = std::get_if<Qt::Key>(&c.keys))
        key(*k);
      else if (const auto& t = std::get<Typed>(c.keys); t.inputMethod)
        commit(t.text);
      else
        keyText(t.text);
    } else if (const auto* click = std::get_if<Click>(&c.mouse)) {
      chooseTool(*this, click->tool);
    } else if (const auto* press = std::get_if<Press>(&c.mouse)) {
      pressCell(*this, c.cell.x, c.cell.y, press->button);
    }
    Outcome out{form->state(),
                {},
                {},
                shared.sentaku,
                {},
                log.keypads,
                scripted.boxes.size() - boxesBefore};
    for (int i = 0; i < kBoardSize * kBoardSize; ++i)
      if (const Cell at = cellOfIndex(i); isShownCell(at.x, at.y))
        out.cells.push_back(cellText(at.x, at.y));
    for (int r = 0; r < 8; ++r) {
      out.rows.push_back(rowX(r) + "," + rowY(r));
      out.points.push_back(toolPoints(r));
    }
    return out;
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome mouse = run(c, false);
    const Outcome keys = run(c, true);
    EXPECT_EQ(keys.state.ban, mouse.state.ban);
    EXPECT_EQ(keys.state.ichix, mouse.state.ichix);
    EXPECT_EQ(keys.state.ichiy, mouse.state.ichiy);
    EXPECT_EQ(keys.cells, mouse.cells);
    EXPECT_EQ(keys.rows, mouse.rows);
    EXPECT_EQ(keys.sentaku, mouse.sentaku);
    EXPECT_EQ(keys.points, mouse.points);
    EXPECT_EQ(keys.keypads, mouse.keypads);
    EXPECT_EQ(keys.boxes, mouse.boxes);
  }
}

// The keypad driven by keys: the x value typed into the box that has the focus, Tab to
// the y box, its value, Tab on to 終了 and Space.
void typePairByKeys(QDialog& keypad, int x, int y) {
  keypad.show();
  activate(keypad);
  ASSERT_EQ(focus()->objectName(), u"Text_0"_s);
  QTest::keyClicks(focus(), QString::number(x));
  key(Qt::Key_Tab);
  QTest::keyClicks(focus(), QString::number(y));
  tabTo(keypad.findChild<QPushButton*>(u"owari"_s));
  key(Qt::Key_Space);
}

TEST_F(KeyboardTest, AWholeGameIsPlayedWithTheKeyboardAlone) {
  const Grid puzzle = scriptBoard(scripted, kPlayBoard);
  ASSERT_EQ(focus(), button("kaisi")) << "the window opens with the focus on 開始";
  key(Qt::Key_Space);
  EXPECT_EQ(focus(), button("kaisi")) << "starting a game leaves the focus where it is";
  scripted.now = 83;

  int keypads = 0;
  bool focusBack = true;
  const auto persons = personsOf(puzzle);
  scripted.onModal = [&](QDialog& dialog) {
    if (auto* keypad = qobject_cast<Form4*>(&dialog)) {
      ++keypads;
      const Cell c = persons[shared.sentaku - 1];
      typePairByKeys(*keypad, c.x, c.y);
      EXPECT_EQ(keypad->result(), QDialog::Accepted);
    } else if (qobject_cast<Form3*>(&dialog)) {
      dialog.show();
      activate(dialog);
      commit(u"鍵盤"_s);
      key(Qt::Key_Return);
      // The save ends from the event loop, as under exec.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !qobject_cast<Form3*>(&dialog)->saving(); }));
    }
    activate(*form);
  };

  tabToBoard();
  for (int k = 0; k < kPersonCount; ++k) {
    keyText(QString(QChar(u'a' + k)));
    walkTo(persons[k]);
    key(Qt::Key_Space);
    key(Qt::Key_Space);
    focusBack = focusBack && sameCell(cursorCell(), persons[k]);
  }
  EXPECT_EQ(keypads, kPersonCount);
  EXPECT_TRUE(focusBack) << "closing the keypad gives the focus back to the board";
  fireTimer();
  tabTo(button("hyouka"));
  key(Qt::Key_Space);

  ASSERT_FALSE(scripted.boxes.empty());
  EXPECT_EQ(scripted.boxes.back().title, u"正解"_s);
  EXPECT_EQ(form->state().seikai, 1);
  QFile file(rankingDir.filePath(u"zevko.rnk"_s));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(12).toHex(' '), recordBytes(encodeName(u"鍵盤"_s).value(), 83).toHex(' '));
}

TEST_F(KeyboardTest, APuzzleIsMadeAndHandedOverWithTheKeyboardAlone) {
  tabTo(button("sakusei"));
  key(Qt::Key_Space);
  ASSERT_EQ(form->state().sakuseichu, 1);
  tabToBoard();
  // The layout: Ａ..Ｅ, a "／" and a "＼", and one more "／" erased again.
  const std::array<Cell, kPersonCount> persons{{{2, 7}, {6, 6}, {4, 2}, {8, 3}, {1, 1}}};
  for (int k = 0; k < kPersonCount; ++k) {
    keyText(QString(QChar(u'A' + k)));
    walkTo(persons[k]);
    key(Qt::Key_Space);
  }
  key(Qt::Key_Slash);
  walkTo({5, 5});
  key(Qt::Key_Space);
  walkTo({3, 8});
  key(Qt::Key_Space);
  commit(u"＼"_s);
  walkTo({7, 2});
  key(Qt::Key_Return);
  key(Qt::Key_Slash);
  walkTo({3, 8});
  key(Qt::Key_Delete);
  tabTo(button(element("kigou", kFinishTool - 1)));
  key(Qt::Key_Space);

  Grid layout{};
  for (int k = 0; k < kPersonCount; ++k)
    layout[persons[k].x][persons[k].y] = static_cast<std::int16_t>(k + 1);
  layout[5][5] = kMirrorSlash;
  layout[7][2] = kMirrorBackslash;
  EXPECT_EQ(form->state().sakuseichu, 0);
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      EXPECT_EQ(form->state().mondai[x][y], layout[x][y]) << x << ", " << y;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y)) {
        EXPECT_EQ(cellText(x, y), moji[referenceView(layout, x, y)]) << x << ", " << y;
      }
  EXPECT_EQ(cellText(5, 5), "／");
  EXPECT_EQ(cellText(7, 2), "＼");
  EXPECT_EQ(cellText(3, 8), "");
}

// The tool keys and T do what they do on the board wherever the focus is in the window,
// as on 一覧 after the results window has closed; the mirror keys only where the mirrors
// are shown.
TEST_F(KeyboardTest, ToolKeysAndTheClockKeyWorkWhereverTheFocusIs) {
  button("kaisi")->click();
  button("itiran")->setFocus();
  ASSERT_EQ(focus(), button("itiran"));
  keyText(u"c"_s);
  EXPECT_EQ(shared.sentaku, 3);
  keyText(u"/"_s);
  EXPECT_EQ(shared.sentaku, 3) << "the mirrors are not shown in play";
  key(Qt::Key_T);
  QCoreApplication::processEvents();
  EXPECT_TRUE(button("itiran")->accessibleDescription().startsWith(u"経過時間"_s))
      << button("itiran")->accessibleDescription().toStdString();
  button("sakusei")->click();
  button("hyouka")->setFocus();
  keyText(u"\\"_s);
  EXPECT_EQ(shared.sentaku, kMirrorBackslash);
  EXPECT_EQ(focus(), button("hyouka")) << "the focus stays where it was";
}

}  // namespace
}  // namespace tavrelo::testing
