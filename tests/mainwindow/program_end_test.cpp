// The program's end: the end command, and the last visible window closed. Each case
// runs the real event loop, with a time limit that fails it instead of hanging.
#include <QApplication>
#include <QTimer>
#include <QWindow>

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

// 戻る, or the close box as the window manager closes a window.
void leaveHelp(Form2& help, bool closeBox) {
  if (closeBox)
    help.windowHandle()->close();
  else
    help.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

// Also while the help window is shown.
TEST_F(ProgramEndTest, EndButtonAndMenuItemEndAtOnce) {
  button("kaisi")->click();
  for (bool helpShown : {false, true}) {
    if (helpShown) openHelp();
    EXPECT_EQ(runEventLoop([&] { button("owari")->click(); }), 0) << helpShown;
    EXPECT_EQ(runEventLoop([&] { action("m1d")->trigger(); }), 0) << helpShown;
  }
  EXPECT_TRUE(scripted.boxes.empty());
}

TEST_F(ProgramEndTest, AHiddenHelpWindowDoesNotHoldTheProgramOpen) {
  Form2* help = openHelp();
  ASSERT_NE(help, nullptr);
  help->hide();
  EXPECT_EQ(runEventLoop([&] { form->close(); }), 0);
}

// While shown, the help window is a visible window like any other: closing the main
// window leaves the program running, and 戻る or the help window's close box then ends it.
TEST_F(ProgramEndTest, AShownHelpWindowHoldsTheProgramOpenUntilItIsHidden) {
  for (bool closeBox : {false, true}) {
    remake();
    Form2* help = openHelp();
    ASSERT_NE(help, nullptr);
    bool stillRunning = false;
    const int code = runEventLoop([&] {
      form->close();
      // Long after the main window's closing would have ended the program.
      QTimer::singleShot(100, help, [&] {
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(help->isVisible());
        stillRunning = true;
        leaveHelp(*help, closeBox);
      });
    });
    EXPECT_EQ(code, 0) << closeBox;
    EXPECT_TRUE(stillRunning) << closeBox;
    EXPECT_FALSE(help->isVisible()) << closeBox;
  }
}

TEST_F(ProgramEndTest, HidingTheHelpWindowLeavesTheShownMainWindowRunning) {
  constexpr int kStillRunning = 7;
  for (bool closeBox : {false, true}) {
    Form2* help = openHelp();
    ASSERT_NE(help, nullptr);
    const int code = runEventLoop([&] {
      leaveHelp(*help, closeBox);
      QTimer::singleShot(100, form.get(), [] { QCoreApplication::exit(kStillRunning); });
    });
    EXPECT_EQ(code, kStillRunning) << closeBox;
    EXPECT_FALSE(help->isVisible()) << closeBox;
    EXPECT_TRUE(form->isVisible()) << closeBox;
  }
}

}  // namespace
}  // namespace tavrelo::testing
