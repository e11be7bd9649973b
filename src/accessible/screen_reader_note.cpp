#include "screen_reader_note.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace tavrelo {

namespace {

constexpr int kWaitForFocusMs = 1000;

class NoteKeeper : public QObject {
 public:
  explicit NoteKeeper(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &NoteKeeper::focusMoved);
  }

  void say(const QString& note) {
    takeBack();
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
      // A window only being activated has no focus yet: the note waits for it, a moment.
      pending_ = note;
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
    const quint64 time = static_cast<QKeyEvent*>(event)->timestamp();
    // A key pressed before the one that led to the note does not end it: on a busy
    // machine the Ctrl of Ctrl+N can be delivered after the shortcut has run.
    if (type == QEvent::KeyPress && time >= noteTime_) takeBack();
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
        this, [this, note = std::exchange(pending_, {})] { say(note); }, Qt::QueuedConnection);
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
  QDeadlineTimer pendingUntil_;
  quint64 lastKeyTime_ = 0;  // of the latest key seen
  quint64 noteTime_ = 0;     // of the latest key seen when the note was put
};

NoteKeeper& keeper() {
  static QPointer<NoteKeeper> one;
  if (!one) one = new NoteKeeper(QCoreApplication::instance());
  return *one;
}

}  // namespace

void noteForScreenReader(const QString& note) {
  QMetaObject::invokeMethod(
      &keeper(), [note] { keeper().say(note); }, Qt::QueuedConnection);
}

}  // namespace tavrelo
