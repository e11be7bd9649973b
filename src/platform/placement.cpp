/*
 * Computes where secondary windows open relative to the main window and moves them there.
 * mainWindowPlace() takes the main window's rectangles from Qt; besideMainWindow() and
 * belowMainWindow() are arithmetic on that snapshot, and both finish in keptInside(). Offsets are
 * taken between client areas, but fitting on the screen is judged by the frame, with margins
 * borrowed from the main window. placeBeside() and placeBelow() apply the result unless the window
 * system does the placing.
 */
#include "placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tavrelo {

namespace {

// The client area whose frame (client grown by `margins`) is moved inside `screen`.
QRect keptInside(QRect client, const QMargins& margins, const QRect& screen) {
  // An empty screen rectangle means that no screen is known, so there is no limit to apply.
  if (screen.isEmpty()) return client;
  const QRect frame = client.marginsAdded(margins);
  // With a screen spanning 0 to 1919 and a frame spanning 1500 to 1950, min gives -31 and
  // max(-1500, -31) keeps it: the frame moves 31 pixels left. A frame already inside gives 0.
  const int dx =
      std::max(screen.left() - frame.left(), std::min(0, screen.right() - frame.right()));
  const int dy =
      std::max(screen.top() - frame.top(), std::min(0, screen.bottom() - frame.bottom()));
  // A frame larger than the screen keeps its top-left corner on it.
  return client.translated(frame.width() > screen.width() ? screen.left() - frame.left() : dx,
                           frame.height() > screen.height() ? screen.top() - frame.top() : dy);
}

}  // namespace

QMargins MainWindowPlace::frameMargins() const {
  return {window.left() - frame.left(), window.top() - frame.top(), frame.right() - window.right(),
          frame.bottom() - window.bottom()};
}

MainWindowPlace mainWindowPlace(const QWidget& mainWindow) {
  MainWindowPlace place;
  place.frame = mainWindow.frameGeometry();
  place.window = mainWindow.geometry();
  // A main window's client area is its central widget, below the menu bar.
  const auto* main = qobject_cast<const QMainWindow*>(&mainWindow);
  const QWidget* client = main && main->centralWidget() ? main->centralWidget() : &mainWindow;
  place.client = QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
  if (const QScreen* screen = mainWindow.screen()) place.screen = screen->availableGeometry();
  return place;
}

QRect besideMainWindow(const MainWindowPlace& main, QPoint designed, QSize client) {
  // Designed at (100, 150), a window stands (39, 42) from the designed client area; with the real
  // one at (200, 300) it goes to (239, 342).
  const QRect placed(main.client.topLeft() + (designed - kDesignedMainClient), client);
  return keptInside(placed, main.frameMargins(), main.screen);
}

QRect besideMainWindow(const QWidget* mainWindow, const QRect& designed) {
  if (!mainWindow) return designed;
  return besideMainWindow(mainWindowPlace(*mainWindow), designed.topLeft(), designed.size());
}

QRect belowMainWindow(const MainWindowPlace& main, int designedLeft, QSize client) {
  const QMargins margins = main.frameMargins();
  const int left = main.client.left() + designedLeft - kDesignedMainClient.x();
  // bottom() is the last row inside a rectangle, so + 1 makes the two frames touch without
  // overlapping; the - 1 below does the same above the main window.
  QRect frame(QPoint(left - margins.left(), main.frame.bottom() + 1), client.grownBy(margins));
  if (!main.screen.isEmpty() && frame.bottom() > main.screen.bottom())
    frame.moveBottom(main.frame.top() - 1);
  return keptInside(frame.marginsRemoved(margins), margins, main.screen);
}

bool windowSystemPlacesWindows(const QString& platformName) {
  // A prefix test, so that variants such as "wayland-egl" count too.
  return platformName.startsWith(QLatin1String("wayland"));
}

namespace {
bool programPlacesWindows() { return !windowSystemPlacesWindows(QGuiApplication::platformName()); }
}  // namespace

void placeBeside(QWidget& window, const QWidget* mainWindow, const QRect& designed) {
  if (programPlacesWindows()) window.setGeometry(besideMainWindow(mainWindow, designed));
}

void placeBelow(QWidget& window, const QWidget& mainWindow, int designedLeft) {
  if (programPlacesWindows())
    window.setGeometry(belowMainWindow(mainWindowPlace(mainWindow), designedLeft, window.size()));
}

}  // namespace tavrelo
