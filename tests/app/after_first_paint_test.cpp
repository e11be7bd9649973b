// What waits for the first paint runs once, after it, and not before.
#include "after_first_paint.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {

// Notes how many times it was painted.
class Counted : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).fillRect(rect(), Qt::green);
  }
};

TEST(AfterFirstPaint, RunsOnceWhenTheWindowHasFirstBeenPainted) {
  Counted window;
  window.resize(40, 30);
  int runs = 0, paintsSeen = -1;
  tavrelo::afterFirstPaint(window, [&] {
    ++runs;
    paintsSeen = window.paints;
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0) << "ran before the window was shown";

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
  EXPECT_EQ(runs, 1);
  EXPECT_GE(paintsSeen, 1) << "ran before the first paint";

  window.repaint();
  window.update();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1) << "ran again on a later paint";
}

}  // namespace
