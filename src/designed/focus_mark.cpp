/*
 * One watcher for the whole application notes whether the last press came from the keyboard or
 * from a mouse or touch, and which widget has the focus. A change in either only queues a call of
 * place(), which then reads the current state and shows, moves or hides the single ring. Only
 * buttons registered through markKeyboardFocus get it.
 */
#include "focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "accessible_interface.h"
#include "contrast.h"

namespace tavrelo {

namespace {

constexpr int kRingWidth = 2;

// The ring, a child of the button's window beside the button, above every sibling and
// blind to the mouse.
class Ring : public QWidget {
 public:
  explicit Ring(QWidget& parent) : QWidget(&parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    leaveOutOfReading(*this);
  }

  void surround(const QWidget& button) {
    const QWidget& ground = *parentWidget();
    const QColor back = ground.palette().color(ground.backgroundRole());
    // On a ground of 808080 white reaches about 3.9 and black about 5.3, so the ring is black; a
    // tie goes to white.
    colour_ =
        contrastRatio(Qt::white, back) >= contrastRatio(Qt::black, back) ? Qt::white : Qt::black;
    setGeometry(button.geometry().adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), kRingWidth), colour_);
    // QRect's bottom() is the last row inside: in a ring 28 high it is 27, so the strip starts at
    // 26 and fills rows 26 and 27.
    painter.fillRect(QRect(r.left(), r.bottom() - kRingWidth + 1, r.width(), kRingWidth), colour_);
    painter.fillRect(QRect(r.left(), r.top(), kRingWidth, r.height()), colour_);
    painter.fillRect(QRect(r.right() - kRingWidth + 1, r.top(), kRingWidth, r.height()), colour_);
  }

 private:
  QColor colour_;
};

class FocusWatcher : public QObject {
 public:
  explicit FocusWatcher(QObject* parent) : QObject(parent) {
    // Installed on the application, the filter sees events for its widgets before they do; it
    // returns false so that they still arrive.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::later);
  }

  void add(QWidget& button) {
    buttons_.insert(&button);
    // The address serves only as a key here, as the widget part is already destroyed. Left in the
    // set, it could match a later widget allocated at the same address.
    connect(&button, &QObject::destroyed, this, [this, key = &button] { buttons_.remove(key); });
  }

  bool inUse() const { return inUse_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: use(true); break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TouchBegin: use(false); break;
      default: break;
    }
    return false;
  }

 private:
  void use(bool keyboard) {
    if (inUse_ == keyboard) return;
    inUse_ = keyboard;
    later();
  }

  // After the event that changed something has been handled: a press may move the focus
  // first, and the ring is not moved between widgets while an event is on its way to them.
  void later() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &FocusWatcher::place, Qt::QueuedConnection);
  }

  void place() {
    // Cleared first, so a change caused by the work below can queue another call.
    pending_ = false;
    QWidget* focus = QApplication::focusWidget();
    const bool marked =
        inUse_ && focus && buttons_.contains(focus) && focus->isVisible() && focus->parentWidget();
    if (!marked) {
      if (ring_) ring_->hide();
      return;
    }
    QWidget& parent = *focus->parentWidget();
    // The ring shares its button's parent, as geometry is relative to that. If the parent was
    // deleted, the ring went with it and the QPointer is null.
    if (!ring_ || ring_->parentWidget() != &parent) {
      delete ring_.data();
      ring_ = new Ring(parent);
    }
    ring_->surround(*focus);
  }

  QSet<const QWidget*> buttons_;
  QPointer<Ring> ring_;
  bool inUse_ = false;
  bool pending_ = false;
};

FocusWatcher& watcher() {
  // The application object owns the watcher and deletes it; the QPointer then turns null instead
  // of dangling.
  static QPointer<FocusWatcher> one;
  if (!one) one = new FocusWatcher(QCoreApplication::instance());
  return *one;
}

}  // namespace

void markKeyboardFocus(QWidget& button) { watcher().add(button); }

bool keyboardInUse() { return watcher().inUse(); }

}  // namespace tavrelo
