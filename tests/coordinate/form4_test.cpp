/*
 * Drives a real keypad dialog with synthetic clicks, keys and input events, then checks its boxes,
 * the shared state and the message boxes it asked for. The fixture's open builds a fresh dialog
 * from the person and numbering put in shared, press and type enter values, and genzai() tells
 * which box is active, 0 for x and 1 for y. Confirming writes nyuryokux and nyuryokuy, so many
 * tests put marker values there first to see that a refusal leaves them alone. Message boxes pile
 * up in scripted.boxes, and loops that count them have to clear it between cases.
 */
#include "form4.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fonts.h"
#include "scripted_platform.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;

// Texts as escapes, so that a look-alike character in the dialog cannot pass.
const std::string kRangeError =
    "\u6570\u304C\uFF0C\u7BC4\u56F2\u5916\u3067\u3059\u3002";      // 数が，範囲外です。
const std::string kErrorTitle = "\u5165\u529B\u30A8\u30E9\u30FC";  // 入力エラー

// Three overloads, because the three widget classes share no base with a text method. The result
// is UTF-8, as are the expected strings.
std::string textOf(const QLabel* w) { return w->text().toStdString(); }
std::string textOf(const QLineEdit* w) { return w->text().toStdString(); }
std::string textOf(const QPushButton* w) { return w->text().toStdString(); }

class Form4Test : public ::testing::Test {
 protected:
  // The left edge at 300 is what the 353 in StandsBelowTheMainWindow is reckoned from.
  Form4Test() { mainWindow.setGeometry(300, 200, 447, 351); }

  Form4& open(int sentaku = 1, int jiku = 0) {
    shared.sentaku = static_cast<std::int16_t>(sentaku);
    shared.jiku = static_cast<std::int16_t>(jiku);
    dialog = std::make_unique<Form4>(shared, scripted.platform(), &mainWindow);
    dialog->show();
    dialog->activateWindow();
    // Focus checks mean something only once the dialog is the active window. This is EXPECT and
    // not ASSERT because ASSERT returns without a value, which a function returning a reference
    // does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return *dialog;
  }

  QLineEdit* box(int i) const {
    return dialog->findChild<QLineEdit*>(QStringLiteral("Text_%1").arg(i));
  }
  QPushButton* key(int i) const {
    return dialog->findChild<QPushButton*>(QStringLiteral("C_%1").arg(i));
  }
  QPushButton* owari() const { return dialog->findChild<QPushButton*>(QStringLiteral("owari")); }
  QLabel* label(int i) const {
    return dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
  }

  // Presses keypad keys: digits, '-' and '+', 'c' for 消去, 'n' for 次へ, 'o' for 終了.
  void press(std::string_view keys) {
    // Any character without a case of its own is taken as a digit: '7' minus '0' gives 7, the key
    // C_7.
    for (char k : keys) {
      QPushButton* button = k == 'o'   ? owari()
                            : k == '-' ? key(10)
                            : k == '+' ? key(11)
                            : k == 'c' ? key(12)
                            : k == 'n' ? key(13)
                                       : key(k - '0');
      ASSERT_NE(button, nullptr) << k;
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }
  // Types into a box from the keyboard, replacing what it held.
  void type(int i, const std::string& ascii) {
    // keyClicks inserts at the cursor, so the old text has to go first. The keys are sent straight
    // to the box and do not make it the active one: the keypad goes on writing where genzai()
    // says.
    box(i)->clear();
    QTest::keyClicks(box(i), QString::fromStdString(ascii));
  }

  Module1 shared;
  testing::ScriptedPlatform scripted;
  QWidget mainWindow;
  // Declared last and so destroyed first. The dialog is given the three members above, and a
  // parent window that went before it would delete it and leave this pointer to delete it again.
  std::unique_ptr<Form4> dialog;
};

TEST_F(Form4Test, KeySequencesWriteNumberTextsIntoTheActiveBox) {
  // A digit is added to the box's text and the whole is written back as a number, with a space
  // where a minus would stand. So "03" goes from " 0" to " 3", "3.5" with 7 becomes " 3.57", and
  // "abc" with 5, being no number, becomes " 0". A sign key replaces the whole text instead: "34+"
  // leaves "+", and a 3 after that would give " 3".
  const struct {
    std::string typed;  // from the keyboard first
    const char* keys;
    std::string text;
  } cases[] = {
      {"", "3", " 3"},
      {"", "34", " 34"},
      {"", "12", " 12"},
      {"", "-4", "-4"},
      {"", "+3", " 3"},
      {"", "0", " 0"},
      {"", "03", " 3"},
      {"", "-", "-"},
      {"", "34+", "+"},
      {"", "34-", "-"},
      {"", "34c", ""},
      {"abc", "5", " 0"},
      {"3.5", "7", " 3.57"},
      {"-0.5", "1", "-0.51"},
      {"99999999999999999999", "1", " 1000000000000000000000"},
      // Past the largest real value a digit has nothing to write: the typed text stays.
      {"1" + std::string(310, '0'), "5", "1" + std::string(310, '0')},
  };
  for (const auto& c : cases) {
    open();
    if (!c.typed.empty()) type(0, c.typed);
    press(c.keys);
    EXPECT_EQ(textOf(box(0)), c.text) << c.typed << " / " << c.keys;
    EXPECT_EQ(textOf(box(1)), "");
    EXPECT_EQ(dialog->genzai(), 0);
  }
}

TEST_F(Form4Test, ClearEmptiesOnlyTheActiveBox) {
  open();
  // Both boxes get a value first, so that clearing the wrong one, or both, would show.
  press("3n4");
  ASSERT_EQ(dialog->genzai(), 1);
  EXPECT_EQ(textOf(box(1)), " 4");
  press("c");
  EXPECT_EQ(textOf(box(1)), "");
  EXPECT_EQ(textOf(box(0)), " 3");
}

// One value in one box, under one numbering: the keys or keyboard text that enter it,
// whether the range check accepts it, and what it is confirmed as.
struct RangeCase {
  // The numbering decides the range: under 0 the rows accept 3 and 8 but refuse 0, 9 and -4; under
  // 5 they accept -4, 0 and 3 but refuse -5 and 8.
  int jiku;
  // In each row just one of keys and typed has text; enter takes typed if it is not empty, else
  // keys.
  const char* keys;
  const char* typed;
  bool accepted;
  // Looked at only when the value is accepted. Halves go to the even neighbour: 2.5 gives 2, 3.5
  // gives 4 and -4.5 gives -4. Under numbering 0 the value 0.5 is accepted and confirmed as 0
  // although a plain 0 is refused, so the range check does not go by the rounded value.
  int confirmed;
};
// Has to stand before kRangeCases and stay unchanged: two rows there keep the pointer its c_str()
// gives, and objects at this level are initialised in the order they are written.
const std::string kUnderflow = "0." + std::string(400, '0') + "1";
const RangeCase kRangeCases[] = {
    {0, "0", "", false, 0},
    {0, "8", "", true, 8},
    {0, "-4", "", false, 0},
    {0, "3", "", true, 3},
    {0, "-5", "", false, 0},
    {0, "9", "", false, 0},
    {0, "12", "", false, 0},
    {0, "", "3.5", true, 4},
    {0, "", "2.5", true, 2},
    {0, "", "0.5", true, 0},
    {5, "0", "", true, 0},
    {5, "8", "", false, 0},
    {5, "-4", "", true, -4},
    {5, "3", "", true, 3},
    {5, "-5", "", false, 0},
    {5, "9", "", false, 0},
    {5, "12", "", false, 0},
    {5, "", "3.5", true, 4},
    {5, "", "2.5", true, 2},
    {5, "", "0.5", true, 0},
    {5, "", "-4.5", true, -4},
    // Too small for a double: the nearest one, 0.
    {0, "", kUnderflow.c_str(), false, 0},
    {5, "", kUnderflow.c_str(), true, 0},
};

class Form4RangeTest : public Form4Test {
 protected:
  // Makes `active` the active box (x = 1 - jiku accepted first when it is y), then enters
  // the value there.
  void enter(const RangeCase& c, int active) {
    open(3, c.jiku);
    if (active == 1) {
      // 1 - jiku is 1 under numbering 0 and -4 under 5, the lowest whole number each accepts. A
      // refused x would stay active and the value under test would land in the wrong box.
      type(0, std::to_string(1 - c.jiku));
      press("n");
      ASSERT_EQ(dialog->genzai(), 1);
    }
    if (*c.typed)
      type(active, c.typed);
    else
      press(c.keys);
  }
  std::string describe(const RangeCase& c, int active) const {
    return std::string("jiku ") + std::to_string(c.jiku) + " box " + std::to_string(active) +
           " value " + c.keys + c.typed;
  }
  void expectRefused(int active, const std::string& where) {
    // ASSERT, because the lines below read boxes[0], which an empty list does not have.
    ASSERT_EQ(scripted.boxes.size(), 1u) << where;
    EXPECT_EQ(scripted.boxes[0].text.toStdString(), kRangeError);
    EXPECT_EQ(scripted.boxes[0].style, 32);
    EXPECT_EQ(scripted.boxes[0].title.toStdString(), kErrorTitle);
    EXPECT_EQ(textOf(box(active)), "") << where;
    EXPECT_EQ(dialog->genzai(), active) << where;
    EXPECT_TRUE(dialog->isVisible()) << where;
    // 0 is also the value of QDialog::Rejected, so this alone cannot tell an open dialog from a
    // cancelled one; the visibility check above does.
    EXPECT_EQ(dialog->result(), 0) << where;
  }
};

TEST_F(Form4RangeTest, NextAcceptsInRangeAndMovesToTheOtherBox) {
  for (const RangeCase& c : kRangeCases)
    for (int active : {0, 1}) {
      const std::string where = describe(c, active);
      enter(c, active);
      // Kept to show that moving on leaves the text as it was entered: "3.5" stays "3.5" in its
      // box, and rounding shows only in the confirmed pair.
      const std::string entered = textOf(box(active));
      scripted.boxes.clear();
      press("n");
      if (!c.accepted) {
        expectRefused(active, where);
        continue;
      }
      EXPECT_TRUE(scripted.boxes.empty()) << where;
      EXPECT_EQ(dialog->genzai(), 1 - active) << where;
      EXPECT_EQ(QApplication::focusWidget(), box(1 - active)) << where;
      EXPECT_EQ(textOf(box(active)), entered) << where;
    }
}

TEST_F(Form4RangeTest, DoneConfirmsTheRoundedPairOrRefusesTheActiveBox) {
  for (const RangeCase& c : kRangeCases)
    for (int active : {0, 1}) {
      const std::string where = describe(c, active);
      // 77 and 66 lie outside both numberings and differ from each other, so a value left alone
      // cannot be mistaken for a confirmed one, nor x for y.
      shared.nyuryokux = 77;
      shared.nyuryokuy = 66;
      enter(c, active);
      scripted.boxes.clear();
      press("o");
      if (!c.accepted) {
        expectRefused(active, where);
        EXPECT_EQ(shared.nyuryokux, 77) << where;
        EXPECT_EQ(shared.nyuryokuy, 66) << where;
        continue;
      }
      EXPECT_TRUE(scripted.boxes.empty()) << where;
      EXPECT_EQ(dialog->result(), QDialog::Accepted) << where;
      EXPECT_FALSE(dialog->isVisible()) << where;
      // Done on x right away leaves the y box empty, which is confirmed as 0.
      EXPECT_EQ(shared.nyuryokux, active == 0 ? c.confirmed : 1 - c.jiku) << where;
      EXPECT_EQ(shared.nyuryokuy, active == 1 ? c.confirmed : 0) << where;
    }
}

TEST_F(Form4Test, NextTwiceReturnsToXWhichDoneChecksAgain) {
  open(2, 0);
  // x gets 3, 次へ moves to y, which gets 5, and the second 次へ comes back to x with both boxes
  // filled.
  press("3n5n");
  EXPECT_EQ(dialog->genzai(), 0);
  EXPECT_EQ(QApplication::focusWidget(), box(0));
  press("c9o");
  EXPECT_EQ(scripted.boxes.size(), 1u);
  EXPECT_EQ(dialog->result(), 0);
  // The refused 9 was emptied from the box, so the 7 stands alone there; had it stayed, the digit
  // would have made 97 and been refused too.
  press("7o");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(shared.nyuryokux, 7);
  EXPECT_EQ(shared.nyuryokuy, 5);
}

// The box that is not active is not range-checked, but it must fit the 16-bit pair.
TEST_F(Form4Test, DoneRefusesAnInactiveBoxThatDoesNotFitSixteenBits) {
  // The limit applies to the rounded value. 32767.4 rounds to 32767 and fits, while 32767.5 goes
  // to the even 32768, one too many. At the other end -32768.5 goes to the even -32768 and still
  // fits, but -32769 does not. The last row is too large even for a double.
  const struct {
    std::string typed;
    bool fits;
    int confirmed;
  } cases[] = {
      {"32767.4", true, 32767},
      {"32767.5", false, 0},
      {"-32768.5", true, -32768},
      {"-32769", false, 0},
      {"1" + std::string(400, '0'), false, 0},
  };
  for (const auto& c : cases)
    for (int inactive : {0, 1}) {
      shared.nyuryokux = 77;
      shared.nyuryokuy = 66;
      open();
      // The active box ends with 4, the other one gets the typed text.
      if (inactive == 0) {
        // 次へ is pressed while both boxes hold values in range, and the wide text is typed only
        // afterwards, over the box that is no longer active.
        press("3n4");
        type(0, c.typed);
      } else {
        // Goes round to x again. The c is needed because a digit is added to what the box holds:
        // without it the 4 would turn " 3" into " 34".
        press("3n5nc4");
        type(1, c.typed);
      }
      press("o");
      const int active = 1 - inactive;
      if (c.fits) {
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(inactive == 0 ? shared.nyuryokux : shared.nyuryokuy, c.confirmed) << c.typed;
        EXPECT_EQ(active == 0 ? shared.nyuryokux : shared.nyuryokuy, 4) << c.typed;
        continue;
      }
      ASSERT_EQ(scripted.boxes.size(), 1u) << c.typed;
      EXPECT_EQ(scripted.boxes[0].text.toStdString(), kRangeError);
      // The list has to be empty for the next round, whose refusal is again expected to be the
      // only entry.
      scripted.boxes.clear();
      EXPECT_EQ(dialog->result(), 0);
      EXPECT_EQ(shared.nyuryokux, 77);
      EXPECT_EQ(shared.nyuryokuy, 66);
      // The offending box is emptied and becomes the active one, like any refused box.
      EXPECT_EQ(textOf(box(inactive)), "") << c.typed;
      EXPECT_EQ(textOf(box(active)), " 4");
      EXPECT_EQ(dialog->genzai(), inactive);
      EXPECT_EQ(QApplication::focusWidget(), box(inactive));
    }
}

TEST_F(Form4Test, MovingTheFocusWithTheMouseKeepsTheActiveBox) {
  open();
  // Keyboard focus and active box are two things: the click moves the focus to y, yet the 5
  // pressed next still goes into x.
  QTest::mouseClick(box(1), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), box(1));
  press("5");
  EXPECT_EQ(dialog->genzai(), 0);
  EXPECT_EQ(textOf(box(0)), " 5");
  EXPECT_EQ(textOf(box(1)), "");
}

// Enter, either one, presses 終了 wherever the focus is; an auto-repeated Enter is the
// key that opened the keypad still held down, and does nothing.
TEST_F(Form4Test, EnterPressesDoneFromAnyFocusButNotWhenRepeated) {
  // accepted and boxes together tell three outcomes apart: confirmed (true, 0), refused with a
  // message (false, 1) and ignored (false, 0).
  const struct {
    const char* what;
    const char* focus;  // the object name of the widget that has the focus
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool repeated;
    const char* x;  // typed into the x box
    bool accepted;
    std::size_t boxes;  // message boxes shown
  } cases[] = {
      {"Return in the x box", "Text_0", Qt::Key_Return, Qt::NoModifier, false, "3", true, 0},
      {"keypad Enter in the y box", "Text_1", Qt::Key_Enter, Qt::KeypadModifier, false, "4", true,
       0},
      {"Return on a key", "C_7", Qt::Key_Return, Qt::NoModifier, false, "5", true, 0},
      {"keypad Enter on 消去", "C_12", Qt::Key_Enter, Qt::KeypadModifier, false, "6", true, 0},
      {"out of range, refused as 終了 refuses", "Text_0", Qt::Key_Return, Qt::NoModifier, false,
       "9", false, 1},
      {"a held Return", "Text_0", Qt::Key_Return, Qt::NoModifier, true, "3", false, 0},
      {"a held keypad Enter", "C_7", Qt::Key_Enter, Qt::KeypadModifier, true, "3", false, 0},
      {"Ctrl+Return is not Enter", "Text_0", Qt::Key_Return, Qt::ControlModifier, false, "3", false,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scripted.boxes.clear();
    open();
    type(0, c.x);
    type(1, "2");
    QWidget* focus = dialog->findChild<QWidget*>(QLatin1String(c.focus));
    // Moves only the focus. x stays the active box in each row, so it is x that the range check
    // looks at, even when Enter arrives in the y box.
    focus->setFocus();
    // Built by hand because QTest::keyClick has no argument for auto-repeat. Inside this loop the
    // name hides the fixture's press.
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, u"\r"_s, c.repeated);
    QApplication::sendEvent(focus, &press);
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(dialog->isVisible(), !c.accepted);
    EXPECT_EQ(scripted.boxes.size(), c.boxes);
    if (c.accepted) {
      EXPECT_EQ(shared.nyuryokux, std::atoi(c.x));
      EXPECT_EQ(shared.nyuryokuy, 2);
    }
  }
}

// Full-width digits, signs and point reaching a box (an input method's commit, a paste)
// read as the half-width text typed from the keyboard, whose input goes to the box
// straight.
TEST_F(Form4Test, FullWidthInputReadsAsTheHalfWidthText) {
  // Each row runs twice, once as a full-width commit and once as half-width keys, and both runs
  // must give the same text and the same outcome. The half-width run shows what the keypad makes
  // of plain typing.
  const struct {
    const char* fullWidth;
    std::string halfWidth;
    int jiku;
    const char* keys;  // pressed after the text, then 終了
    bool accepted;
    int confirmed;
  } cases[] = {
      {"\uFF13", "3", 0, "", true, 3},                 // ３
      {"\uFF0D\uFF14", "-4", 0, "", false, 0},         // －４
      {"\uFF0D\uFF14", "-4", 5, "", true, -4},         // －４
      {"\uFF0B\uFF12", "+2", 0, "", true, 2},          // ＋２
      {"\uFF11\uFF0E\uFF15", "1.5", 0, "", true, 2},   // １．５
      {"\uFF12\u3000\uFF10", "2 0", 0, "", false, 0},  // ２　０: 20
      {"\uFF13", "3", 0, "4", false, 0},               // then the key 4: " 34"
      {"\uFF0D", "-", 5, "2", true, -2},               // －, then the key 2: "-2"
  };
  for (const auto& c : cases)
    for (bool fullWidth : {true, false}) {
      const std::string where = std::string(c.fullWidth) + (fullWidth ? "" : " as half-width") +
                                " jiku " + std::to_string(c.jiku) + " keys " + c.keys;
      shared.nyuryokux = 77;
      open(1, c.jiku);
      if (fullWidth) {
        // The box reports that it wants no input method, but a commit sent to it straight still
        // arrives and has to be converted.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(box(0), &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << "the input method is off";
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.fullWidth));
        QApplication::sendEvent(box(0), &commit);
      } else {
        type(0, c.halfWidth);
      }
      // Checked before any keypad key, since a digit key rewrites the text as a number. The
      // conversion alone changes only the width: "+2" keeps its plus and "2 0" its space.
      EXPECT_EQ(textOf(box(0)), c.halfWidth) << where;
      scripted.boxes.clear();
      press(c.keys);
      press("o");
      EXPECT_EQ(scripted.boxes.size(), c.accepted ? 0u : 1u) << where;
      EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << where;
      EXPECT_EQ(shared.nyuryokux, c.accepted ? c.confirmed : 77) << where;
    }
}

TEST_F(Form4Test, PromptsNameTheSelectedPerson) {
  const char* const letters[] = {"\uFF21", "\uFF22", "\uFF23", "\uFF24", "\uFF25"};  // Ａ..Ｅ
  const std::string prompt =
      "\u306E\u5EA7\u6A19\u3092\u5165\u529B\u3057\u306A\u3055\u3044\u3002";  // の座標を入力しなさい。
  // sentaku counts the persons from 1, the array from 0.
  for (int person = 1; person <= 5; ++person) {
    open(person);
    EXPECT_EQ(textOf(label(1)), letters[person - 1] + prompt);
    EXPECT_EQ(textOf(label(2)), std::string(letters[person - 1]) + "\uFF08");    // （
    EXPECT_EQ(textOf(label(3)), "\uFF0C");                                       // ，
    EXPECT_EQ(textOf(label(4)), "\uFF09");                                       // ）
    EXPECT_EQ(dialog->windowTitle().toStdString(), "\u5EA7\u6A19\u5165\u529B");  // 座標入力
    EXPECT_EQ(textOf(box(0)), "");
    EXPECT_EQ(textOf(box(1)), "");
    EXPECT_EQ(dialog->genzai(), 0);
  }
}

// A screen reader hears whose coordinates are wanted: the prompt is the dialog's
// description, and each box is named with the person and its axis.
TEST_F(Form4Test, AScreenReaderHearsThePromptAndWhoseBoxesTheseAre) {
  const char* const letters[] = {"\uFF21", "\uFF22", "\uFF23", "\uFF24", "\uFF25"};  // Ａ..Ｅ
  const auto spoken = [](QObject* object, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    // An object without an interface gives a text that matches no expectation, so the check fails
    // with a readable message instead of a null dereference.
    return iface ? iface->text(t).toStdString() : std::string("(none)");
  };
  for (int person = 1; person <= 5; ++person) {
    // Odd persons get numbering 0 and even ones 5, so both are covered in one pass; the spoken
    // texts are expected to be the same under either.
    open(person, person % 2 ? 0 : 5);
    const std::string who = letters[person - 1];
    EXPECT_EQ(spoken(dialog.get(), QAccessible::Description), textOf(label(1)));
    // The prompt is read once: Orca would read the label itself too, in English.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(label(1))->state().invisible);
    EXPECT_EQ(spoken(box(0), QAccessible::Name), who + " \u306E x \u5EA7\u6A19");  // Ａ の x 座標
    EXPECT_EQ(spoken(box(1), QAccessible::Name), who + " \u306E y \u5EA7\u6A19");
  }
}

TEST_F(Form4Test, KeysAndBoxesStandWhereDesigned) {
  // Pixels at 15 twips each, edges rounded.
  const struct {
    const char* name;
    const char* caption;
    QRect place;
  } controls[] = {
      {"C_7", "7", {200, 8, 33, 17}},
      {"C_8", "8", {240, 8, 33, 17}},
      {"C_9", "9", {280, 8, 33, 17}},
      {"C_4", "4", {200, 32, 33, 17}},
      {"C_5", "5", {240, 32, 33, 17}},
      {"C_6", "6", {280, 32, 33, 17}},
      {"C_1", "1", {200, 56, 33, 17}},
      {"C_2", "2", {240, 56, 33, 17}},
      {"C_3", "3", {280, 56, 33, 17}},
      {"C_0", "0", {200, 80, 33, 17}},
      {"C_10", "-", {240, 80, 33, 17}},
      {"C_11", "+", {280, 80, 33, 17}},
      {"C_12", "\u6D88\u53BB", {320, 8, 41, 25}},    // 消去
      {"C_13", "\u6B21\u3078", {320, 40, 41, 25}},   // 次へ
      {"owari", "\u7D42\u4E86", {320, 72, 41, 25}},  // 終了
  };
  open();
  EXPECT_EQ(dialog->size(), QSize(371, 102));
  // Equal minimum and maximum mean the user cannot resize the dialog, which the fixed places below
  // rely on.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  for (const auto& c : controls) {
    auto* button = dialog->findChild<QPushButton*>(QString::fromUtf8(c.name));
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(textOf(button), c.caption) << c.name;
    EXPECT_EQ(button->geometry(), c.place) << c.name;
  }
  // As many as the table has rows, so a button missing from the table would be noticed.
  EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 15);
  EXPECT_EQ(box(0)->geometry(), QRect(48, 40, 41, 27));
  EXPECT_EQ(box(1)->geometry(), QRect(112, 40, 41, 27));
  EXPECT_EQ(label(1)->geometry(), QRect(8, 8, 185, 17));
  EXPECT_EQ(label(2)->geometry(), QRect(24, 48, 25, 17));

  EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0, 0, 128));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(label(i)->palette().color(QPalette::WindowText), QColor(255, 255, 0)) << i;
    // Only the family is compared, so the size passed to gothicFont does not matter here; the next
    // line checks the size.
    EXPECT_EQ(label(i)->font().family(), gothicFont(1).family()) << i;
    EXPECT_EQ(label(i)->font().pointSizeF(), 12.0) << i;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(box(i)->palette().color(QPalette::Base), QColor(128, 128, 255)) << i;
    // Read with pointSizeF because pointSize gives whole numbers and could not show the half
    // point.
    EXPECT_EQ(box(i)->font().pointSizeF(), 13.5) << i;
  }
}

TEST_F(Form4Test, TabOrderRunsFromTheBoxesThroughTheKeysToDone) {
  open();
  ASSERT_EQ(QApplication::focusWidget(), box(0));
  // The 2 boxes and 15 buttons make 17 stops. The walk starts in Text_0 and ends there, so it also
  // proves that the order closes into a ring with no other stop.
  const char* const order[] = {"Text_1", "C_0",  "C_1",  "C_4",   "C_7",   "C_8",
                               "C_5",    "C_2",  "C_9",  "C_6",   "C_3",   "C_10",
                               "C_11",   "C_12", "C_13", "owari", "Text_0"};
  for (const char* name : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
  }
}

TEST_F(Form4Test, StandsBelowTheMainWindow) {
  mainWindow.show();
  // The frame around a window is known only once it is on the screen, and the dialog is placed by
  // that frame, so the wait comes before measuring and before open.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
  const QRect main = mainWindow.frameGeometry();
  open();
  // top plus height is the first row below the frame. QRect::bottom() would be one pixel less: top
  // 200 and height 351 give 551, but bottom() gives 550.
  EXPECT_EQ(dialog->frameGeometry().top(), main.top() + main.height());
  // The main window's client area stands at 300; the keypad's 795 twips (53 px) to its
  // right, as designed (1710 against 915 twips).
  EXPECT_EQ(dialog->geometry().left(), 353);
}

TEST_F(Form4Test, ClosingFromTheFrameOrEscapeChangesNothing) {
  for (bool escape : {false, true}) {
    shared.nyuryokux = 2;
    shared.nyuryokuy = 3;
    open(4, 0);
    // 5 and 6 are both in range under numbering 0, so 終了 would have confirmed them; only the way
    // the dialog ends keeps 2 and 3 in place.
    press("5n6");
    if (escape)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
      dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << escape;
    EXPECT_FALSE(dialog->isVisible()) << escape;
    EXPECT_EQ(shared.nyuryokux, 2) << escape;
    EXPECT_EQ(shared.nyuryokuy, 3) << escape;
  }
}

// Resident memory of this process (Linux: /proc/self/statm).
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  // The file counts in pages: the first number is the whole size, the second the resident part.
  // Both stay 0 if it cannot be read.
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(Form4Test, RepeatedOpeningsLeaveNoWidgetObjectOrMemoryBehind) {
  constexpr int kWarmUp = 200;  // fonts, glyphs and the first painted faces settle
  constexpr int kOpenings = 1500;
  mainWindow.show();
  // Counted with the main window up and before the first dialog, so the same counts at the end
  // mean that each dialog took all its widgets and children with it.
  const auto widgets = QApplication::allWidgets().size();
  const auto windows = QApplication::topLevelWidgets().size();
  const auto children = mainWindow.findChildren<QObject*>().size();
  long warm = 0;
  int opening = 0;
  // Each opening is painted and ends one of three ways: 3 and 終了, Escape, or the
  // frame's close.
  scripted.onModal = [&](QDialog& d) {
    d.show();
    QCoreApplication::processEvents();
    // Shows that the count does see an open dialog; without this, equal counts at the end would
    // prove little.
    EXPECT_GT(QApplication::allWidgets().size(), widgets);
    switch (opening % 3) {
      case 0:
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("C_3")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("owari")), Qt::LeftButton);
        break;
      case 1: QTest::keyClick(&d, Qt::Key_Escape); break;
      default: d.close(); break;
    }
  };
  for (; opening < kOpenings; ++opening) {
    // Taken after openings 0 to 199 and before number 200, so growth is measured over the 1300
    // that follow.
    if (opening == kWarmUp) warm = residentBytes();
    int result = -1;
    // The dialog is handed over and not deleted here; the counts after the loop hold only if it is
    // gone by then.
    scripted.platform().showModal(new Form4(shared, scripted.platform(), &mainWindow),
                                  [&result](int r) { result = r; });
    EXPECT_EQ(result == QDialog::Accepted, opening % 3 == 0);
    // No event loop runs between openings, and processEvents does not by itself carry out a
    // deleteLater. Sending these events here lets a dialog waiting for deletion go before the next
    // one opens, so that they do not pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(shared.nyuryokux, 3);
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  EXPECT_EQ(mainWindow.findChildren<QObject*>().size(), children);

  const double perOpening = double(residentBytes() - warm) / (kOpenings - kWarmUp);
  std::printf("resident growth after %d openings: %.0f bytes per opening\n", kWarmUp, perOpening);
#if !defined(__SANITIZE_ADDRESS__)  // its quarantine keeps freed memory resident
  // Spread over 1300 openings this allows about 1.3 MB in all: enough for the allocator's own ups
  // and downs, while a dialog kept at each opening should go well past it.
  EXPECT_LT(perOpening, 1024);
#endif
}

}  // namespace
}  // namespace tavrelo
