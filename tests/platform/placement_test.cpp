// Where the results, help and keypad windows open against the main window: computed
// geometry for a table of main window places, no window manager needed.
#include "placement.h"

#include <gtest/gtest.h>

#include <QString>
#include <utility>

namespace tavrelo::testing {
namespace {

const QRect kScreen(0, 0, 1280, 800);
const QRect kRightScreen(1280, 0, 1920, 1080);
const QMargins kFrame(4, 28, 4, 4);  // borders and a title bar
constexpr int kMenuBar = 19;
const QSize kMainClient(447, 351);
const QSize kResults(272, 369);  // designed at 98, 83
const QSize kHelp(339, 411);     // designed at 140, 98
const QSize kKeypad(371, 102);   // designed left 114

// A main window whose client area (below its menu bar) stands at `client`.
MainWindowPlace mainAt(QPoint client, const QRect& screen = kScreen) {
  MainWindowPlace main;
  main.client = QRect(client, kMainClient);
  main.window = main.client.adjusted(0, -kMenuBar, 0, 0);
  main.frame = main.window.marginsAdded(kFrame);
  main.screen = screen;
  return main;
}

TEST(Placement, ResultsAndHelpKeepTheirDesignedOffsetFromTheMainWindow) {
  struct Case {
    const char* where;
    MainWindowPlace main;
    QPoint results, help;  // client areas
  };
  const Case cases[] = {
      {"at its designed place", mainAt({61, 108}), {98, 83}, {140, 98}},
      {"moved right and down", mainAt({500, 300}), {537, 275}, {579, 290}},
      // The results window would stand 25 px higher than the main client area, beyond
      // the top of the screen: its frame's top is kept on the screen.
      {"at the top of the screen", mainAt({10, 47}), {47, 28}, {89, 37}},
      // Near the right edge: pulled back so that its frame ends at the screen's edge.
      {"at the right edge", mainAt({1100, 300}), {1280 - 4 - 272, 275}, {1280 - 4 - 339, 290}},
      // Low on the screen: the help window is 411 px tall, its frame ends at the bottom.
      {"low on the screen", mainAt({100, 430}), {137, 405}, {179, 800 - 4 - 411}},
      {"on the right-hand screen", mainAt({1300, 500}, kRightScreen), {1337, 475}, {1379, 490}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(besideMainWindow(c.main, {98, 83}, kResults), QRect(c.results, kResults));
    EXPECT_EQ(besideMainWindow(c.main, {140, 98}, kHelp), QRect(c.help, kHelp));
  }
}

TEST(Placement, KeypadOpensBelowTheMainWindowOrAboveWhenBelowDoesNotFit) {
  struct Case {
    const char* where;
    MainWindowPlace main;
    QPoint keypad;  // client area
  };
  // Main frame bottom = client top + 351 + 4; the keypad's frame is 28 + 102 + 4 tall.
  const Case cases[] = {
      {"high on the screen", mainAt({61, 108}), {114, 108 + 351 + 4 + 28}},
      {"just fits below", mainAt({61, 800 - 134 - 355}), {114, 800 - 134 - 355 + 355 + 28}},
      // One pixel lower and the frame's bottom edge goes to the main frame's top edge.
      {"one pixel too low",
       mainAt({61, 800 - 134 - 354}),
       {114, 800 - 134 - 354 - 19 - 28 - 134 + 28}},
      {"low on the screen", mainAt({200, 430}), {253, 430 - 19 - 28 - 134 + 28}},
      {"at the right edge", mainAt({1000, 108}), {1280 - 4 - 371, 108 + 351 + 4 + 28}},
      {"on the right-hand screen, low",
       mainAt({1400, 700}, kRightScreen),
       {1453, 700 - 19 - 28 - 134 + 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const QRect keypad = belowMainWindow(c.main, 114, kKeypad);
    EXPECT_EQ(keypad, QRect(c.keypad, kKeypad));
    const QRect frame = keypad.marginsAdded(kFrame);
    EXPECT_TRUE(c.main.screen.contains(frame));
    EXPECT_FALSE(frame.intersects(c.main.frame)) << "the keypad covers the main window";
  }
}

// A screen with room neither above nor below the main window: the keypad stays on the
// screen at its top, over the main window's title and buttons rather than its board.
TEST(Placement, KeypadStaysOnTheScreenWhenNeitherSideHasRoom) {
  const QRect small(0, 0, 800, 480);
  const QRect keypad = belowMainWindow(mainAt({0, 60}, small), 114, kKeypad);
  EXPECT_EQ(keypad.marginsAdded(kFrame).top(), 0);
  EXPECT_TRUE(small.contains(keypad.marginsAdded(kFrame)));
}

// Wayland's compositors place every window (both of Qt's Wayland platform names); on X11
// and offscreen the program places its own.
TEST(Placement, OnlyWaylandPlacesTheWindowsItself) {
  const std::pair<const char*, bool> cases[] = {
      {"wayland", true}, {"wayland-egl", true}, {"xcb", false}, {"offscreen", false}, {"", false}};
  for (const auto& [name, compositor] : cases)
    EXPECT_EQ(windowSystemPlacesWindows(QString::fromLatin1(name)), compositor) << name;
}

}  // namespace
}  // namespace tavrelo::testing
