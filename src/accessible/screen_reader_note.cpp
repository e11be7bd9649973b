#include "screen_reader_note.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace tavrelo {

namespace {

constexpr int kWaitForFocusMs = 1000;
// Long enough for Orca to have handled the events of the opening, short enough to come
// before a player who heard nothing has reached for a key.
constexpr int kRetellAfterMs = 700;

class NoteKeeper : public QObject {
 public:
  explicit NoteKeeper(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &NoteKeeper::focusMoved);
  }

  quint64 presses() const { return presses_; }

  // `asked` is presses() when the note was asked for: a key pressed since, and handled
  // first, makes it stale; a fast typist's Space after A is heard as the cell's new
  // content, not as the choice.
  void say(const QString& note, quint64 asked) {
    if (presses_ != asked) return;
    takeBack();
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
      // A window only being activated has no focus yet: the note waits for it, a moment.
      pending_ = note;
      pendingAsked_ = asked;
      pendingUntil_.setRemainingTime(kWaitForFocusMs);
      return;
    }
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(focus))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    widget_ = focus;
    noteTime_ = lastKeyTime_;
    before_ = focus->accessibleDescription();
    focus->setAccessibleDescription(note);
    QAccessibleInterface* fresh = QAccessible::queryAccessibleInterface(focus);
    if (!fresh) return;
    QAccessibleInterface* focused = fresh->focusChild() ? fresh->focusChild() : fresh;
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    quint64 time = static_cast<QKeyEvent*>(event)->timestamp();
    // Qt hands a widget its key press without the time, but the shortcut override that
    // comes just before it with the time.
    if (type == QEvent::ShortcutOverride)
      overrideTime_ = time;
    else if (time == 0)
      time = overrideTime_;
    // A key pressed before the one that led to the note does not end it: on a busy
    // machine the Ctrl of Ctrl+N can be delivered after the shortcut has run.
    if (type == QEvent::KeyPress && time >= noteTime_) takeBack();
    if (type == QEvent::KeyPress && time >= lastKeyTime_) ++presses_;
    lastKeyTime_ = std::max(lastKeyTime_, time);
    return false;
  }

 private:
  void focusMoved(QWidget*, QWidget* now) {
    takeBack();
    if (!now || pending_.isEmpty()) return;
    if (pendingUntil_.hasExpired()) {
      pending_.clear();
      return;
    }
    // After the focus event Qt sends for the widget itself.
    QMetaObject::invokeMethod(
        this, [this, note = std::exchange(pending_, {})] { say(note, pendingAsked_); },
        Qt::QueuedConnection);
  }

  void takeBack() {
    if (!widget_) return;
    // Cleared first: the description change below would otherwise come back here.
    const QPointer<QWidget> widget = std::exchange(widget_, nullptr);
    widget->setAccessibleDescription(before_);
  }

  QPointer<QWidget> widget_;
  QString before_;
  QString pending_;
  quint64 pendingAsked_ = 0;
  QDeadlineTimer pendingUntil_;
  quint64 lastKeyTime_ = 0;   // of the latest key seen
  quint64 noteTime_ = 0;      // of the latest key seen when the note was put
  quint64 presses_ = 0;       // keys pressed, less those delivered after a later one
  quint64 overrideTime_ = 0;  // of the latest shortcut override
};

// Watches one window until it has been told again, or a key has made that needless.
class Reteller : public QObject {
 public:
  explicit Reteller(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    if (event->type() == QEvent::KeyPress) {
      deleteLater();
    } else if (event->type() == QEvent::WindowActivate && watched == &window_ &&
               !timer_.isActive()) {
      timer_.callOnTimeout(this, [this] {
        if (window_.isActiveWindow()) noteForScreenReader(window_.accessibleDescription());
        deleteLater();
      });
      timer_.setSingleShot(true);
      timer_.start(kRetellAfterMs);
    }
    return false;
  }

 private:
  QWidget& window_;
  QTimer timer_;
};

NoteKeeper& keeper() {
  static QPointer<NoteKeeper> one;
  if (!one) one = new NoteKeeper(QCoreApplication::instance());
  return *one;
}

}  // namespace

void noteForScreenReader(const QString& note) {
  QMetaObject::invokeMethod(
      &keeper(), [note, asked = keeper().presses()] { keeper().say(note, asked); },
      Qt::QueuedConnection);
}

void retellWhenOpened(QWidget& window) { new Reteller(window); }

}  // namespace tavrelo
