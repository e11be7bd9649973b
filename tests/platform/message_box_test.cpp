/*
 * Builds boxes with makeMessageBox from a numeric style and checks both sides of that mapping: the
 * icon, title and text a style gives, and the answer answerOf reads from the box once a key or a
 * click has closed it. The boxes are opened with show rather than exec, so the test itself sends
 * the input and then examines the same box.
 */
#include "message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;

// The answer a shown box gives when the user presses `key` where the focus is, or
// clicks one of its buttons.
TEST(MessageBox, EnterAndEscapeGiveTheAnswerTheStyleNames) {
  struct Case {
    int style;
    const char* action;  // "Return", "Enter", "Escape", or the button to click
    int answer;
  };
  // Style 289 gives two buttons with Cancel as the default, so Return answers kAnswerCancel.
  // Styles 48 and 32 give OK alone, so even Escape answers kAnswerOk.
  const Case cases[] = {
      {289, "Return", kAnswerCancel}, {289, "Enter", kAnswerCancel},
      {289, "Escape", kAnswerCancel}, {289, "OK", kAnswerOk},
      {289, "Cancel", kAnswerCancel}, {48, "Return", kAnswerOk},
      {48, "Escape", kAnswerOk},      {32, "Return", kAnswerOk},
  };
  const std::pair<const char*, Qt::Key> keys[] = {
      {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + c.action);
    const auto box =
        makeMessageBox(nullptr, u"成績一覧の名前と時間を消去しますか？"_s, c.style, u"確認"_s);
    box->show();
    // Until the window is active no widget in it has the focus, and the key would have nowhere to
    // go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    bool pressed = false;
    for (const auto& [name, key] : keys) {
      if (std::string_view(c.action) != name) continue;
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, key);
      pressed = true;
    }
    // No key name matched, so the action names a button.
    if (!pressed) {
      const auto button =
          std::string_view(c.action) == "OK" ? QMessageBox::Ok : QMessageBox::Cancel;
      QTest::mouseClick(box->button(button), Qt::LeftButton);
    }
    EXPECT_FALSE(box->isVisible()) << "the key or click closed the box";
    EXPECT_EQ(answerOf(*box), c.answer);
    EXPECT_EQ(box->buttons().size(), c.style == 289 ? 2 : 1);
  }
}

TEST(MessageBox, TheStyleGivesTheIconTitleAndText) {
  const std::pair<int, QMessageBox::Icon> icons[] = {
      {289, QMessageBox::Question}, {32, QMessageBox::Question}, {48, QMessageBox::Warning}};
  for (const auto& [style, icon] : icons) {
    const auto box = makeMessageBox(nullptr, u"本文"_s, style, u"題"_s);
    EXPECT_EQ(box->icon(), icon) << style;
    EXPECT_EQ(box->windowTitle(), u"題"_s);
    EXPECT_EQ(box->text(), u"本文"_s);
  }
}

}  // namespace
}  // namespace tavrelo
