#pragma once
// Drives the main window as a player does: real mouse presses on the board cells and
// the tool buttons, real clicks on the keys of the keypad dialog.

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board_view.h"
#include "form1_fixture.h"
#include "form4.h"

namespace tavrelo::testing {

inline void pressCell(Form1Test& t, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(&t.form->board(), button, {}, t.form->board().cellRect({x, y}).center());
}

inline void chooseTool(Form1Test& t, int tool) {
  QTest::mouseClick(t.button(Form1Test::element("kigou", tool - 1)), Qt::LeftButton);
}

inline void clickKey(QDialog& keypad, const QString& name) {
  auto* key = keypad.findChild<QPushButton*>(name);
  ASSERT_NE(key, nullptr) << name.toStdString();
  QTest::mouseClick(key, Qt::LeftButton);
}

// Types `value` into the keypad's active box: "-" first for a negative value, then the digits.
inline void typeValue(QDialog& keypad, int value) {
  if (value < 0) clickKey(keypad, QStringLiteral("C_10"));
  for (char digit : std::to_string(std::abs(value)))
    clickKey(keypad, QStringLiteral("C_%1").arg(digit - '0'));
}

// x, 次へ, y, 終了.
inline void typePair(QDialog& keypad, int x, int y) {
  typeValue(keypad, x);
  clickKey(keypad, QStringLiteral("C_13"));
  typeValue(keypad, y);
  clickKey(keypad, QStringLiteral("owari"));
}

// Every modal dialog the window shows, kept as a guard that tells whether it still exists.
struct ModalLog {
  std::vector<QPointer<QDialog>> shown;
  int keypads = 0;
  bool allGone() const {
    for (const auto& d : shown)
      if (!d.isNull()) return false;
    return true;
  }
};

// Answers each keypad opening with the pair that `answer` gives for the selected person.
// The dialog must be a Form4 of the main window.
inline void answerKeypads(Form1Test& t, ModalLog& log,
                          std::function<std::pair<int, int>()> answer) {
  t.scripted.onModal = [&t, &log, answer](QDialog& dialog) {
    log.shown.emplace_back(&dialog);
    ASSERT_NE(qobject_cast<Form4*>(&dialog), nullptr);
    ++log.keypads;
    EXPECT_EQ(dialog.parent(), t.form.get());
    const auto [x, y] = answer();
    typePair(dialog, x, y);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  };
}

// Finds the persons of a set puzzle in its snapshot.
inline std::array<Cell, kPersonCount> personsOf(const Grid& mondai) {
  std::array<Cell, kPersonCount> persons{};
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (isPerson(mondai[x][y])) persons[mondai[x][y] - 1] = {x, y};
  return persons;
}

// Puts each person on its cell with a press, presses it again and types its shown
// coordinates on the keypad; `wrong` (0..4) gets its y one too high. Each person uses
// another of the three mouse buttons, which act alike in play.
inline void placeAndType(Form1Test& t, const std::array<Cell, kPersonCount>& persons,
                         int wrong = -1) {
  static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  ModalLog log;
  int person = 0;
  answerKeypads(t, log, [&] {
    const Cell c = persons[person];
    const int jiku = t.shared.jiku;
    return std::pair{c.x - jiku, c.y - jiku + (person == wrong ? 1 : 0)};
  });
  for (person = 0; person < kPersonCount; ++person) {
    const Cell c = persons[person];
    chooseTool(t, person + 1);
    pressCell(t, c.x, c.y, kButtons[person % 3]);
    pressCell(t, c.x, c.y, kButtons[(person + 1) % 3]);
  }
  EXPECT_EQ(log.keypads, kPersonCount);
  EXPECT_TRUE(log.allGone());
  t.scripted.onModal = nullptr;
}

}  // namespace tavrelo::testing
