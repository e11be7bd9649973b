#include <emscripten/val.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "after_first_paint.h"
#include "name_field.h"
#include "page.h"
#include "platform.h"

namespace tavrelo {

namespace {

emscripten::val page() { return emscripten::val::global("tavreloPage"); }

void endGame() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
  page().call<void>("ended");
}

// Qt shows the browser's top-level windows that are no dialogs full screen: they open as
// on the desktop, at their designed size in a frame, the main window at the top left of
// the page. The page is told once the main window is painted.
class WindowsAsOnTheDesktop : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || event->type() != QEvent::Show) return false;
    if (widget->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) {
      const QRect designed = widget->normalGeometry();
      QTimer::singleShot(0, widget, [widget, designed] {
        widget->setWindowState(Qt::WindowNoState);
        if (qobject_cast<QMainWindow*>(widget))
          widget->adjustSize();  // the designed client area with the menu bar above it
        else if (designed.isValid())
          widget->setGeometry(designed);
      });
    }
    if (qobject_cast<QMainWindow*>(widget) && !painted_) {
      painted_ = true;
      afterFirstPaint(*widget, [] { page().call<void>("firstPaint"); });
    }
    return false;
  }

 private:
  bool painted_ = false;
};

}  // namespace

void prepareForPage() {
  // Qt's own input method for the browser knows no composition; the name field does.
  qputenv("QT_IM_MODULE", "none");
}

void attachToPage(Platform& platform) {
  platform.endProgram = endGame;
  // While the start-up reports are shown, closing one is no end (main.cpp).
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] {
    if (QGuiApplication::quitOnLastWindowClosed()) endGame();
  });
  qApp->installEventFilter(new WindowsAsOnTheDesktop(qApp));
  attachNameField();
}

}  // namespace tavrelo
