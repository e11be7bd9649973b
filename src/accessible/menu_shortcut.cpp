/*
 * Stands in for Qt's own accessible object of a menu action, registered per action through
 * setObjectAccessibleInterface. It stores nothing but a guarded pointer to the action and works
 * out menu, text, state and shortcut at each call, so later changes to the action show without any
 * notification here.
 */
#include "menu_shortcut.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "accessible_interface.h"
#include "accessible_leaf.h"

namespace tavrelo {

namespace {

class MenuItemAccessible : public PressableLeaf {
 public:
  explicit MenuItemAccessible(QAction& action) : action_(&action) {}

  bool isValid() const override { return action_ && menu(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu() ? menu()->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu() ? QAccessible::queryAccessibleInterface(menu()) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    switch (t) {
      case QAccessible::Name: return QString(action_->text()).remove(u'&');
      case QAccessible::Accelerator: return shortcut();
      default: return {};
    }
  }
  QRect rect() const override {
    if (!menu()) return {};
    // actionGeometry is in the menu's coordinates: an item at (0, 20) in a menu at (100, 50) on
    // the screen is reported at (100, 70).
    const QRect r = menu()->actionGeometry(action_);
    return QRect(menu()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    // menu() is null once the action is gone, so the first test also guards the use of `action_`
    // in the last.
    if (!menu() || !menu()->isVisible() || !action_->isVisible()) s.invisible = true;
    if (menu() && menu()->activeAction() == action_) s.focused = true;
    s.disabled = !action_ || !action_->isEnabled();
    s.checkable = action_ && action_->isCheckable();
    s.checked = action_ && action_->isChecked();
    return s;
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || shortcut().isEmpty()) return {};
    return {QString(), QString(), shortcut()};  // no mnemonic, no menu path
  }

 protected:
  void press() override {
    // Queued, so the caller gets control back before the action's slots run, even if one opens a
    // dialog. A disabled action ignores the press.
    if (action_ && action_->isEnabled())
      QMetaObject::invokeMethod(action_, &QAction::trigger, Qt::QueuedConnection);
  }

 private:
  QMenu* menu() const {
    if (!action_) return nullptr;
    // An action can also belong to other widgets, which are passed over; of several menus the
    // first listed counts.
    for (QObject* shown : action_->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(shown)) return menu;
    return nullptr;
  }
  QString shortcut() const {
    return action_ ? action_->shortcut().toString(QKeySequence::NativeText) : QString();
  }

  QPointer<QAction> action_;
};

}  // namespace

void sayShortcutOf(QAction& action) {
  setObjectAccessibleInterface(action, [](QObject& object) -> QAccessibleInterface* {
    auto* action = qobject_cast<QAction*>(&object);
    return action ? new MenuItemAccessible(*action) : nullptr;
  });
}

}  // namespace tavrelo
