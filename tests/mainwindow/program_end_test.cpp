// The program's end: the end command, and the last visible window closed. Each case
// runs the real event loop, with a time limit that fails it instead of hanging.
#include <QApplication>
#include <QTimer>

#include "form1_fixture.h"
#include "form2.h"

namespace tavrelo::testing {
namespace {

constexpr int kTimedOut = 99;

int runEventLoop(const std::function<void()>& then) {
  QTimer::singleShot(0, then);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(kTimedOut); });
  limit.start(5000);
  return QCoreApplication::exec();
}

using ProgramEndTest = Form1Test;

TEST_F(ProgramEndTest, EndButtonAndMenuItemEndAtOnce) {
  button("kaisi")->click();
  EXPECT_EQ(runEventLoop([&] { button("owari")->click(); }), 0);
  EXPECT_TRUE(scripted.boxes.empty());
  EXPECT_EQ(runEventLoop([&] { action("m1d")->trigger(); }), 0);
  EXPECT_TRUE(scripted.boxes.empty());
}

TEST_F(ProgramEndTest, AHiddenHelpWindowDoesNotHoldTheProgramOpen) {
  action("m4a")->trigger();
  Form2* help = form->findChild<Form2*>();
  if (!help)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<Form2*>(w)) help = h;
  ASSERT_NE(help, nullptr);
  help->hide();
  EXPECT_EQ(runEventLoop([&] { form->close(); }), 0);
}

// The help window is the main window's tool window: closing the main window ends the
// program even while the help window is shown.
TEST_F(ProgramEndTest, AShownHelpWindowDoesNotHoldTheProgramOpen) {
  action("m4a")->trigger();
  EXPECT_EQ(runEventLoop([&] { form->close(); }), 0);
}

}  // namespace
}  // namespace tavrelo::testing
