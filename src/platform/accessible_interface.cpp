/*
 * Keeps a table from widget to interface maker and feeds it to Qt through one accessibility
 * factory. Registering a widget stores its maker; when Qt asks for that widget's interface, the
 * factory finds the maker, runs it and notes the result. That note lets registration tell its own
 * interface from one Qt had cached earlier.
 */
#include "accessible_interface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QWidget>

namespace tavrelo {

namespace {

struct Entry {
  AccessibleMaker make;
  QAccessibleInterface* made = nullptr;
};

QHash<const QObject*, Entry>& entries() {
  static QHash<const QObject*, Entry> all;
  return all;
}

QAccessibleInterface* makeInterface(const QString&, QObject* object) {
  const auto found = entries().find(object);
  auto* widget = qobject_cast<QWidget*>(object);
  // Null for an object outside the table lets Qt go on to its other factories.
  if (found == entries().end() || !widget) return nullptr;
  found->made = found->make(*widget);
  return found->made;
}

class LeftOutAccessible : public QAccessibleWidget {
 public:
  explicit LeftOutAccessible(QWidget& widget)
      : QAccessibleWidget(&widget, qobject_cast<QLabel*>(&widget) ? QAccessible::StaticText
                                                                  : QAccessible::Separator) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
    return QAccessibleWidget::text(t);
  }
};

}  // namespace

void setAccessibleInterface(QWidget& widget, AccessibleMaker make) {
  static const bool installed = [] {
    QAccessible::installFactory(&makeInterface);
    return true;
  }();
  (void)installed;

  const QObject* key = &widget;
  // One connection per widget, however often it is registered. The entry must go with the widget,
  // as a later object may get the same address.
  if (!entries().contains(key))
    QObject::connect(&widget, &QObject::destroyed, [key] { entries().remove(key); });
  entries().insert(key, Entry{std::move(make)});
  // The new entry's made is null, so an interface Qt had cached differs from it and is dropped.
  // With none cached, this query runs the factory, which fills made, and the two match.
  QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget);
  if (existing && existing != entries().value(key).made)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

void leaveOutOfReading(QWidget& widget) {
  setAccessibleInterface(widget, [](QWidget& w) { return new LeftOutAccessible(w); });
}

}  // namespace tavrelo
