#include "after_first_paint.h"

#include <QEvent>
#include <QTimer>

namespace tavrelo {

namespace {

// Watches the window for its first paint, then goes. The work is queued behind the
// paint, which the window hands to the window system before the event loop runs again.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& window, std::function<void()> work)
      : QObject(&window), work_(std::move(work)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, watched, std::move(work_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> work_;
};

}  // namespace

void afterFirstPaint(QWidget& window, std::function<void()> work) {
  new FirstPaint(window, std::move(work));
}

}  // namespace tavrelo
