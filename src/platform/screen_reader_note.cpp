/*
 * Gets a note read by placing it in the focused widget's accessible description and sending a
 * focus event for it. Calls are queued to one NoteKeeper, which holds a note while nothing has the
 * focus. The next key press, focus change or note restores the earlier description.
 */
#include "screen_reader_note.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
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
    // Must come before before_ is read, or the previous note would be saved as the widget's own
    // description.
    takeBack();
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
      // A window only being activated has no focus yet: the note waits for it, a moment.
      pending_ = note;
      pendingUntil_.setRemainingTime(kWaitForFocusMs);
      return;
    }
    // Dropping the cached interface makes the query below build a new one, so the event names an
    // object with a new id.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(focus))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    widget_ = focus;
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
    if (event->type() == QEvent::KeyPress) takeBack();
    return false;
  }

 private:
  void focusMoved(QWidget*, QWidget* now) {
    takeBack();
    // Losing the focus to nothing keeps a waiting note; one still waiting after 1000 ms is dropped
    // at the next focus.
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
    // Also null once the widget is destroyed, when nothing is left to restore.
    if (!widget_) return;
    // Cleared first: the description change below would otherwise come back here.
    const QPointer<QWidget> widget = std::exchange(widget_, nullptr);
    widget->setAccessibleDescription(before_);
  }

  QPointer<QWidget> widget_;
  QString before_;
  QString pending_;
  QDeadlineTimer pendingUntil_;
};

// The application owns the keeper; the QPointer turns null with it, so a later call makes another.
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
