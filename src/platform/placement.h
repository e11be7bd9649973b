#pragma once
// Where the results, help and keypad windows open: over the main window (results, help)
// or below it (keypad) wherever it stands, at the offsets the design gives them from its
// designed place, and on the screen that holds it. All places are in screen pixels; a
// window's place is its client area's.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QString;
class QWidget;

namespace tavrelo {

// The main window as the placement needs it, on the screen: its frame, the window inside
// the frame (menu bar included), its client area below the menu bar, and the screen's
// area free for windows. A window not shown yet is taken to get a frame like it.
struct MainWindowPlace {
  QRect frame;
  QRect window;
  QRect client;
  QRect screen;
  QMargins frameMargins() const;
};
MainWindowPlace mainWindowPlace(const QWidget& mainWindow);

// The main window's client area as designed; the other windows' designed places are
// taken relative to it.
inline constexpr QPoint kDesignedMainClient{61, 108};  // 915, 1620 twips

// A window whose client area is designed at `designed` (screen pixels of the design):
// the same offset from the main window's client area as designed, moved inside the
// screen when its frame would stand outside it.
QRect besideMainWindow(const MainWindowPlace& main, QPoint designed, QSize client);
// The same for a window designed at `designed`, beside `mainWindow`; the designed place
// itself when there is no main window.
QRect besideMainWindow(const QWidget* mainWindow, const QRect& designed);

// Whether the window system places every window itself and ignores where a program puts
// one, as Wayland compositors do; `platformName` is QGuiApplication::platformName().
bool windowSystemPlacesWindows(const QString& platformName);

// Moves `window` (already at its fixed size) beside `mainWindow` as besideMainWindow
// computes, or below it as belowMainWindow does. Where the window system places windows,
// nothing is computed or moved: the dialogs keep the main window as their parent, which
// lets the compositor open them over it.
void placeBeside(QWidget& window, const QWidget* mainWindow, const QRect& designed);
void placeBelow(QWidget& window, const QWidget& mainWindow, int designedLeft);

// The keypad: its frame's top edge at the main window's frame's bottom edge, left as
// designed against the main window; when it would not fit below on the screen, its
// frame's bottom edge at the main window's top edge instead, so that it covers no part
// of the board; inside the screen either way.
QRect belowMainWindow(const MainWindowPlace& main, int designedLeft, QSize client);

}  // namespace tavrelo
