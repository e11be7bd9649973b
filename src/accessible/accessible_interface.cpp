/*
 * Answers Qt's requests for accessible interfaces from two tables of makers, one keyed by object
 * address and one by class name, through a single factory. Qt caches what the factory returns, so
 * giving an object its own maker also drops an interface cached earlier. The widget functions wrap
 * their maker and go through the object table.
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
  ObjectAccessibleMaker make;
  // What `make` last returned. Qt owns it, so it is only compared, never dereferenced.
  QAccessibleInterface* made = nullptr;
};

QHash<const QObject*, Entry>& entries() {
  static QHash<const QObject*, Entry> all;
  return all;
}

struct Kind {
  const QMetaObject* type;
  ObjectAccessibleMaker make;
};

// By class name, the name Qt asks the factory with for the object's class and each of its
// bases in turn.
QHash<QString, Kind>& kinds() {
  static QHash<QString, Kind> all;
  return all;
}

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
  if (!object) return nullptr;
  // Looked up whatever class name Qt asks with, so an object's own maker wins over its class's.
  if (const auto found = entries().find(object); found != entries().end()) {
    found->made = found->make(*object);
    return found->made;
  }
  const auto kind = kinds().constFind(className);
  // An object that is being destroyed is no longer of the class.
  if (kind == kinds().constEnd() || !kind->type->cast(object)) return nullptr;
  return kind->make(*object);
}

void installFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&makeInterface);
    return true;
  }();
  (void)installed;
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

void setObjectAccessibleInterface(QObject& object, ObjectAccessibleMaker make) {
  installFactory();
  const QObject* key = &object;
  // Connected for the first maker only, so a replacement adds no second handler. The removal keeps
  // a later object at the same address from inheriting the entry.
  if (!entries().contains(key))
    QObject::connect(&object, &QObject::destroyed, [key] { entries().remove(key); });
  entries().insert(key, Entry{std::move(make)});
  QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&object);
  // With nothing cached, the query above ran the factory, which set `made` to this same pointer,
  // and it stays. An interface cached before leaves the fresh entry's `made` null, so it differs
  // and is deleted.
  if (existing && existing != entries().value(key).made)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

void setAccessibleInterface(QWidget& widget, AccessibleMaker make) {
  setObjectAccessibleInterface(widget,
                               [make = std::move(make)](QObject& object) -> QAccessibleInterface* {
                                 auto* widget = qobject_cast<QWidget*>(&object);
                                 return widget ? make(*widget) : nullptr;
                               });
}

void registerAccessibleClass(const QMetaObject& type, ObjectAccessibleMaker make) {
  installFactory();
  // A second registration under the same class name replaces the first. The pointer to `type` is
  // kept, so the meta-object must outlive the table.
  kinds().insert(QString::fromLatin1(type.className()), Kind{&type, std::move(make)});
}

void readyForScreenReader(QObject& object) {
  if (QAccessible::isActive()) QAccessible::queryAccessibleInterface(&object);
}

void leaveOutOfReading(QWidget& widget) {
  setAccessibleInterface(widget, [](QWidget& w) { return new LeftOutAccessible(w); });
}

}  // namespace tavrelo
