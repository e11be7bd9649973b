#pragma once
// Accessible objects with no children of their own that stand for a part of a widget:
// the board's cells, the coordinate rows, the menus' items. What each is and says is the
// subclass's; a PressableLeaf can also be pressed by a screen reader, and what a press
// does is the subclass's too. A widget's interface keeps its leaves in Leaves, hears of a
// change to one through the widget's signals (Heard) and tells a screen reader of it with
// announceChild.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <utility>
#include <vector>

namespace tavrelo {

class AccessibleLeaf : public QAccessibleInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
};

class PressableLeaf : public AccessibleLeaf, public QAccessibleActionInterface {
 public:
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) press();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  virtual void press() = 0;
};

// A leaf that stands for a part of the widget `view`, such as a cell of the board: it
// lives as long as the widget, in the widget's window, as a child of the widget's own
// interface.
template <class View, class Leaf = AccessibleLeaf>
class PartOf : public Leaf {
 public:
  explicit PartOf(View& view) : view_(&view) {}

  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }

 protected:
  View* view() const { return view_.data(); }
  // `r`, in the widget's coordinates, on the screen.
  QRect onScreen(const QRect& r) const {
    return view_ ? QRect(view_->mapToGlobal(r.topLeft()), r.size()) : QRect();
  }

 private:
  QPointer<View> view_;
};

// The N leaves of a widget's interface, each made on first use and registered with Qt,
// all deleted with the interface that holds them.
template <int N>
class Leaves {
 public:
  Leaves() = default;
  Leaves(const Leaves&) = delete;
  Leaves& operator=(const Leaves&) = delete;
  ~Leaves() {
    for (const QAccessible::Id id : ids_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  // Leaf `index`, made by `make` (returning a new interface) when there is none yet.
  template <class Make>
  QAccessibleInterface* at(int index, Make make) const {
    if (index < 0 || index >= N) return nullptr;
    if (!ids_[index]) ids_[index] = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(ids_[index]);
  }
  int indexOf(const QAccessibleInterface* leaf) const {
    for (int i = 0; i < N; ++i)
      if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == leaf) return i;
    return -1;
  }
  // Leaf `index` is made afresh when next asked for.
  void renew(int index) {
    if (QAccessible::Id& id = ids_[index])
      QAccessible::deleteAccessibleInterface(std::exchange(id, 0));
  }

 private:
  mutable std::array<QAccessible::Id, N> ids_{};
};

// An interface's connections to its widget's signals, cut when the interface goes: Qt may
// drop an interface before its widget.
class Heard {
 public:
  Heard() = default;
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  ~Heard() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  }

  // Calls `heard` whenever `widget` emits `signal`.
  template <class Widget, class Signal, class Slot>
  void listen(Widget& widget, Signal signal, Slot heard) {
    connections_.push_back(QObject::connect(&widget, signal, std::move(heard)));
  }

 private:
  std::vector<QMetaObject::Connection> connections_;
};

// Tells a screen reader, if one listens, of `event` on child `index` of `widget`'s
// interface.
inline void announceChild(QWidget& widget, int index, QAccessible::Event event) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&widget);
  if (QAccessibleInterface* child = parent ? parent->child(index) : nullptr) {
    QAccessibleEvent changed(child, event);
    QAccessible::updateAccessibility(&changed);
  }
}

}  // namespace tavrelo
