// The clock: Start takes the time of day, each tick of Timer1 writes the elapsed time.
#include "form1_fixture.h"

namespace tavrelo::testing {
namespace {

using ClockTest = Form1Test;

TEST_F(ClockTest, TicksWriteTheElapsedTimeRoundedHalfToEven) {
  struct Case {
    double start;
    double tick;
    std::int32_t keika;
    const char* text;
  };
  const Case cases[] = {
      {100.0, 159.4, 59, "Time: 0:00:59"},      {100.0, 159.6, 60, "Time: 0:01:00"},
      {100.0, 3700.0, 3600, "Time: 1:00:00"},   {100.0, 287.0, 187, "Time: 0:03:07"},
      {100.0, 100.5, 0, "Time: 0:00:00"},        // half to even
      {100.0, 101.5, 2, "Time: 0:00:02"},        // half to even
      {12.5, 13.0, 1, "Time: 0:00:01"},          // the start rounds to 12
      {10.6, 10.8, 0, "Time: 0:00:00"},          // the start rounds up past the tick
      {86390.0, 20.0, 30, "Time: 0:00:30"},      // over midnight
      {86399.6, 0.1, 0, "Time: 0:00:00"},        // the start rounds to midnight itself
      {1000.0, 999.0, 86399, "Time: 23:59:59"},  // a day less one second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.tick);
    scripted.now = c.start;
    button("kaisi")->click();
    scripted.now = c.tick;
    fireTimer();
    EXPECT_EQ(form->state().keika, c.keika);
    EXPECT_EQ(text("jikan"), c.text);
  }
}

TEST_F(ClockTest, StartTakesTheTimeOfDayRoundedHalfToEven) {
  const std::pair<double, std::int32_t> cases[] = {
      {100.5, 100}, {101.5, 102}, {7.49, 7}, {86399.5, 86400}};
  for (const auto& [now, start] : cases) {
    scripted.now = now;
    action("m1a")->trigger();
    EXPECT_EQ(form->state().kaisijikan, start) << now;
  }
}

TEST_F(ClockTest, StartRestartsTheCountButLeavesTheTextToTheFirstTick) {
  scripted.now = 100.0;
  button("kaisi")->click();
  scripted.now = 160.0;
  fireTimer();
  ASSERT_EQ(text("jikan"), "Time: 0:01:00");

  scripted.now = 200.0;
  button("kaisi")->click();
  EXPECT_EQ(text("jikan"), "Time: 0:01:00");
  scripted.now = 201.2;
  fireTimer();
  EXPECT_EQ(text("jikan"), "Time: 0:00:01");
}

TEST_F(ClockTest, ClockTextFollowsItsLengthKeepingItsPlace) {
  const QPoint place = label("jikan")->pos();
  scripted.now = 0.0;
  button("kaisi")->click();
  scripted.now = 5.0;
  fireTimer();
  const int shortWidth = label("jikan")->width();
  scripted.now = 36005.0;
  fireTimer();
  EXPECT_EQ(text("jikan"), "Time: 10:00:05");
  EXPECT_GT(label("jikan")->width(), shortWidth);
  EXPECT_EQ(label("jikan")->pos(), place);
}

}  // namespace
}  // namespace tavrelo::testing
