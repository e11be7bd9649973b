#pragma once
// PressableLeaf: an accessible object with no children of its own that a screen reader
// can press, as the board's cells and the menus' items are. What it is, what it says and
// what a press does are the subclass's.

#include <QAccessible>

namespace tavrelo {

class PressableLeaf : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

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
