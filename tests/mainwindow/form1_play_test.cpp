// Play on the board: presses on the cells with each mouse button, moving a person, the
// keypad dialog and its row, and whole games from Start to the results file.
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "board_driver.h"
#include "form3.h"
#include "record_bytes.h"
#include "text.h"

namespace tavrelo::testing {
namespace {

using PlayTest = Form1Test;

const std::string kRight = "\u6B63\u89E3";  // 正解
const std::string kRightText =
    "\u304A\u3081\u3067\u3068\u3046\uFF01\u3000\u6B63\u89E3\u3067\u3059\u3002";  // おめでとう！　正解です。
const std::string kWrongCoordinates = "\u5EA7\u6A19\u8AA4\u7B54";  // 座標誤答

std::string boardTexts(const Form1Test& t) {
  std::string all;
  for (int i = 1; i < 99; ++i)
    if (!isCorner(i / 10, i % 10)) all += t.cellText(i / 10, i % 10) + "|";
  return all;
}

std::string rowTexts(const Form1Test& t) {
  std::string all;
  for (int r = 0; r < 8; ++r) all += t.rowX(r) + "," + t.rowY(r) + "|";
  return all;
}

// The row of person `row` holds the pair typed.
void expectRow(const Form1Test& t, int row, const std::string& x, const std::string& y) {
  EXPECT_EQ(t.rowX(row), x) << "row " << row;
  EXPECT_EQ(t.rowY(row), y) << "row " << row;
}

// A press that changes nothing: no code, text, record or row, and no dialog.
struct Snapshot {
  GameState state;
  std::string cells, rows;
  std::int16_t sentaku;
};
Snapshot snap(Form1Test& t) {
  return {t.form->state(), boardTexts(t), rowTexts(t), t.shared.sentaku};
}
void expectUnchanged(Form1Test& t, const Snapshot& before) {
  EXPECT_EQ(t.form->state().ban, before.state.ban);
  EXPECT_EQ(t.form->state().ichix, before.state.ichix);
  EXPECT_EQ(t.form->state().ichiy, before.state.ichiy);
  EXPECT_EQ(boardTexts(t), before.cells);
  EXPECT_EQ(rowTexts(t), before.rows);
  EXPECT_EQ(t.shared.sentaku, before.sentaku);
}

TEST_F(PlayTest, BoardPressesMoveTheSelectedPersonOrOpenTheKeypad) {
  scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  ModalLog log;
  answerKeypads(*this, log, [] { return std::pair{2, 7}; });

  enum Effect { kNothing, kMove, kKeypad };
  struct Case {
    int tool, x, y;
    Qt::MouseButton button;
    Effect effect;
    const char* what;
  };
  const Case cases[] = {
      {1, 0, 4, Qt::LeftButton, kNothing, "border, left side"},
      {1, 5, 9, Qt::RightButton, kNothing, "border, top"},
      {1, 9, 1, Qt::MiddleButton, kNothing, "border, right side"},
      {1, 3, 0, Qt::LeftButton, kNothing, "border, bottom"},
      {1, 2, 3, Qt::LeftButton, kNothing, "mirror"},
      {1, 4, 1, Qt::RightButton, kNothing, "mirror, right button"},
      {1, 4, 4, Qt::RightButton, kMove, "right button on an empty cell"},
      {1, 6, 2, Qt::MiddleButton, kMove, "middle button moves it on"},
      {1, 6, 2, Qt::MiddleButton, kKeypad, "middle button on its own cell"},
      {2, 6, 2, Qt::LeftButton, kNothing, "another person"},
      {2, 7, 7, Qt::LeftButton, kMove, "second person"},
      {1, 7, 7, Qt::RightButton, kNothing, "another person, right button"},
      {1, 6, 2, Qt::RightButton, kKeypad, "right button on its own cell"},
      {1, 6, 2, Qt::LeftButton, kKeypad, "left button on its own cell"},
      {1, 6, 2, Qt::BackButton, kNothing, "a button that is none of the three"},
  };
  int keypads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chooseTool(*this, c.tool);
    const Snapshot before = snap(*this);
    const Cell old{before.state.ichix[c.tool - 1], before.state.ichiy[c.tool - 1]};

    pressCell(*this, c.x, c.y, c.button);

    keypads += c.effect == kKeypad;
    EXPECT_EQ(log.keypads, keypads);
    GameState expected = before.state;
    if (c.effect == kMove) {
      if (isInterior(old.x, old.y)) {
        expected.ban[old.x][old.y] = 0;
        EXPECT_EQ(cellText(old.x, old.y), "");
      }
      expected.ban[c.x][c.y] = static_cast<std::int16_t>(c.tool);
      expected.ichix[c.tool - 1] = static_cast<std::int16_t>(c.x);
      expected.ichiy[c.tool - 1] = static_cast<std::int16_t>(c.y);
      EXPECT_EQ(cellText(c.x, c.y), moji[c.tool]);
      EXPECT_EQ(rowTexts(*this), before.rows);  // a move never writes the row in play
      EXPECT_EQ(form->state().ban, expected.ban);
      EXPECT_EQ(form->state().ichix, expected.ichix);
      EXPECT_EQ(form->state().ichiy, expected.ichiy);
    } else if (c.effect == kKeypad) {
      EXPECT_EQ(form->state().ban, before.state.ban);
      EXPECT_EQ(boardTexts(*this), before.cells);
      expectRow(*this, c.tool - 1, "2", "7");
    } else {
      expectUnchanged(*this, before);
    }
  }
  EXPECT_TRUE(log.allGone());  // every keypad was destroyed when it closed
}

TEST_F(PlayTest, MovingAPersonKeepsItsTypedRow) {
  scriptBoard(scripted, kPlayBoard);
  button("jikuh")->click();  // numbering -4..3
  ModalLog log;
  answerKeypads(*this, log, [] { return std::pair{-4, 3}; });
  chooseTool(*this, 3);
  pressCell(*this, 5, 5);
  pressCell(*this, 5, 5);
  expectRow(*this, 2, "-4", "3");

  pressCell(*this, 8, 1, Qt::RightButton);

  EXPECT_EQ(cellText(5, 5), "");
  EXPECT_EQ(form->state().ban[5][5], 0);
  EXPECT_EQ(cellText(8, 1), "Ｃ");
  EXPECT_EQ(form->state().ban[8][1], 3);
  EXPECT_EQ(form->state().ichix[2], 8);
  EXPECT_EQ(form->state().ichiy[2], 1);
  expectRow(*this, 2, "-4", "3");
}

// Closing the keypad from its frame is a cancel: the last confirmed pair (here another
// person's) does not reach the row, whether the row was empty or held a typed pair.
TEST_F(PlayTest, KeypadClosedFromItsFrameKeepsTheRow) {
  scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  ModalLog log;
  int pair = 0;
  const std::pair<int, int> pairs[] = {{5, 6}, {1, 2}};
  answerKeypads(*this, log, [&] { return pairs[pair++]; });
  chooseTool(*this, 1);
  pressCell(*this, 3, 3);
  pressCell(*this, 3, 3);
  chooseTool(*this, 2);
  pressCell(*this, 5, 4);
  pressCell(*this, 5, 4);
  expectRow(*this, 0, "5", "6");
  expectRow(*this, 1, "1", "2");
  chooseTool(*this, 4);
  pressCell(*this, 7, 6);

  scripted.onModal = [&](QDialog& dialog) {
    log.shown.emplace_back(&dialog);
    dialog.show();
    typeValue(dialog, 8);  // typed, then the frame's close box
    dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  };
  pressCell(*this, 7, 6);
  chooseTool(*this, 1);
  pressCell(*this, 3, 3);

  EXPECT_EQ(log.shown.size(), 4u);
  EXPECT_TRUE(log.allGone());
  expectRow(*this, 3, "", "");
  expectRow(*this, 0, "5", "6");
  expectRow(*this, 1, "1", "2");
  EXPECT_EQ(shared.nyuryokux, 1);
  EXPECT_EQ(shared.nyuryokuy, 2);
}

// From Start to the ranking file, by mouse and keypad only, in both numberings: the
// persons put where the puzzle has them, their pairs typed, 評価, "正解", the clock
// stopped, kiroku handed to the results window, a name typed there and stored.
TEST_F(PlayTest, AWholeGameFromStartToTheRankingFile) {
  struct Game {
    const char* start;
    double startTime, solveTime;
    std::int16_t seconds;
    const char* name;
    const char* clock;
  };
  const Game games[] = {{"kaisi", 1000.0, 1042.3, 42, "\u592A\u90CE", "Time: 0:00:42"},   // 太郎
                        {"jikuh", 5000.4, 5075.0, 75, "\u82B1\u5B50", "Time: 0:01:15"}};  // 花子
  for (const Game& g : games) {
    SCOPED_TRACE(g.start);
    scripted.boxes.clear();
    scripted.now = g.startTime;
    const Grid board = scriptBoard(scripted, kPlayBoard);
    button(QString::fromLatin1(g.start))->click();
    ASSERT_EQ(form->state().mondai[1][5], board[1][5]);  // the puzzle is the scripted one

    placeAndType(*this, personsOf(form->state().mondai));
    for (int k = 0; k < kPersonCount; ++k) {
      const Cell c = personsOf(form->state().mondai)[k];
      expectRow(*this, k, plainDigits(c.x - shared.jiku), plainDigits(c.y - shared.jiku));
    }
    scripted.now = g.solveTime;
    fireTimer();

    std::int16_t kirokuShown = -1;
    int results = 0;
    scripted.onModal = [&](QDialog& dialog) {
      ++results;
      ASSERT_NE(qobject_cast<Form3*>(&dialog), nullptr);
      kirokuShown = shared.kiroku;
      auto* entry = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
      ASSERT_NE(entry, nullptr);
      ASSERT_TRUE(entry->isVisibleTo(&dialog));
      QInputMethodEvent commit;
      commit.setCommitString(QString::fromUtf8(g.name));
      QApplication::sendEvent(entry, &commit);
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
      // The save ends from the event loop, as under exec.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !qobject_cast<Form3*>(&dialog)->saving(); }));
    };
    button("hyouka")->click();

    ASSERT_EQ(scripted.boxes.size(), 1u);
    EXPECT_EQ(scripted.boxes[0].title.toStdString(), kRight);
    EXPECT_EQ(scripted.boxes[0].text.toStdString(), kRightText);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(kirokuShown, g.seconds);
    EXPECT_EQ(shared.kiroku, 0);  // handed on by the results window
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(text("jikan"), g.clock);
    EXPECT_EQ(form->state().seikai, 1);

    // A solved puzzle takes no more presses, whichever button; the tools still change.
    scripted.onModal = [&](QDialog&) { ADD_FAILURE() << "no dialog after a solved puzzle"; };
    const Cell a = personsOf(form->state().mondai)[0];
    chooseTool(*this, 1);
    const Snapshot before = snap(*this);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      pressCell(*this, a.x, a.y, b);  // its own cell
      pressCell(*this, 8, 8, b);      // an empty cell
    }
    expectUnchanged(*this, before);
    chooseTool(*this, 4);
    EXPECT_EQ(shared.sentaku, 4);
    EXPECT_EQ(toolPoints(3), 16.0);
  }

  QFile file(rankingDir.filePath(QStringLiteral("zevko.rnk")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(bytes.size(), 360);
  for (int r = 0; r < 30; ++r) {
    SCOPED_TRACE(r);
    // Category 0 (初級, 1..8) owns records 1..5, category 3 (初級, -4..3) records 16..20.
    const QByteArray expected = r == 0 ? recordBytes("\x91\xBE\x98\x59", 42)  // 太郎 in Shift_JIS
                                : r == 15 ? recordBytes("\x89\xD4\x8E\x71", 75)  // 花子
                                          : recordBytes("", 3600);
    EXPECT_EQ(expected.toHex(' '), bytes.mid(12 * r, 12).toHex(' '));
  }
}

TEST_F(PlayTest, AWrongCoordinateGivesItsVerdictAndTheGameGoesOn) {
  scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  placeAndType(*this, personsOf(form->state().mondai), 3);
  scripted.onModal = [&](QDialog&) { ADD_FAILURE() << "no results after a wrong answer"; };

  button("hyouka")->click();

  ASSERT_EQ(scripted.boxes.size(), 1u);
  EXPECT_EQ(scripted.boxes[0].title.toStdString(), kWrongCoordinates);
  EXPECT_EQ(
      scripted.boxes[0].text.toStdString(),
      "\u6B8B\u5FF5\u3067\u3059\uFF01 \u5EA7\u6A19\u304C\uFF0C1\u30F5\u6240\u9593\u9055\u3063\u3066"
      "\u3044\u307E\u3059\u3002");  // 残念です！ 座標が，1ヵ所間違っています。
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(form->state().seikai, 0);

  // Typed again, the answer is right.
  scripted.boxes.clear();
  ModalLog log;
  const Cell d = personsOf(form->state().mondai)[3];
  answerKeypads(*this, log, [d] { return std::pair{d.x, d.y}; });
  chooseTool(*this, 4);
  pressCell(*this, d.x, d.y);
  EXPECT_EQ(log.keypads, 1);
  scripted.onModal = [](QDialog& dialog) { dialog.reject(); };
  button("hyouka")->click();
  ASSERT_EQ(scripted.boxes.size(), 1u);
  EXPECT_EQ(scripted.boxes[0].title.toStdString(), kRight);
}

}  // namespace
}  // namespace tavrelo::testing
