#pragma once
// Accessible objects with no children of their own that stand for a part of a widget:
// the board's cells, the coordinate rows, the menus' items. What each is and says is the
// subclass's; a PressableLeaf can also be pressed by a screen reader, and what a press
// does is the subclass's too.

#include <QAccessible>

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

}  // namespace tavrelo
