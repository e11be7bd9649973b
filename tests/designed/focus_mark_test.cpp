// The keyboard's focus mark on the designed buttons, read from the painted window: a ring
// 2 pixels wide just outside the focused button that stands out 3 : 1 or more against
// each ground the windows use, shown once a key has been used and gone with the next
// mouse press.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "contrast.h"
#include "design.h"
#include "designed_controls.h"
#include "widgets.h"

namespace tavrelo::testing {
namespace {

double contrast(QRgb a, QRgb b) { return contrastRatio(QColor(a), QColor(b)); }

// The colours of the pixels `distance` pixels outside the button's edges.
QSet<QRgb> around(const QImage& image, const QRect& button, int distance) {
  const QRect r = button.adjusted(-distance, -distance, distance, distance);
  QSet<QRgb> colours;
  for (int x = r.left(); x <= r.right(); ++x)
    colours << image.pixel(x, r.top()) << image.pixel(x, r.bottom());
  for (int y = r.top(); y <= r.bottom(); ++y)
    colours << image.pixel(r.left(), y) << image.pixel(r.right(), y);
  return colours;
}

TEST(FocusMark, ARingOnEveryGroundOnlyWhileTheKeyboardIsInUse) {
  using namespace design;
  for (const Bgr ground : {kGreen, kNavy, kLightGreen}) {
    SCOPED_TRACE(bgrColor(ground).name().toStdString());
    QWidget window;
    designWindow(window, {0, 0, 3000, 1500}, ground, kWhite);
    QPushButton* first = makeButton(window, button("first", "開始", {300, 300, 1092, 372}));
    QPushButton* second = makeButton(window, button("second", "評価", {1800, 300, 612, 372}));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QRgb groundPixel = bgrColor(ground).rgb();
    const auto shot = [&] {
      QCoreApplication::processEvents();
      return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };

    // Focused with the mouse: nothing around the button but the ground.
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_TRUE(first->hasFocus());
    for (int d : {1, 2, 3}) EXPECT_EQ(around(shot(), first->geometry(), d), QSet{groundPixel});

    // Tab: the ring around the next button, one colour 2 pixels wide, then the ground.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    const QImage marked = shot();
    const QSet<QRgb> ring = around(marked, second->geometry(), 1);
    ASSERT_EQ(ring.size(), 1);
    EXPECT_EQ(around(marked, second->geometry(), 2), ring);
    EXPECT_EQ(around(marked, second->geometry(), 3), QSet{groundPixel});
    EXPECT_GE(contrast(*ring.begin(), groundPixel), 3.0);
    EXPECT_EQ(around(marked, first->geometry(), 1), QSet{groundPixel});

    // A mouse press anywhere ends it, the focus staying where it is.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(around(shot(), second->geometry(), 1), QSet{groundPixel});
  }
}

}  // namespace
}  // namespace tavrelo::testing
