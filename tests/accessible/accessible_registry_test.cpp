// Which interface the one registry gives: an object's own, else its class's, else Qt's.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>

#include "accessible_interface.h"
#include "menu_shortcut.h"

namespace tavrelo::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Stands for the frame it is made from, as a view's interface stands for its view.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QFrame& frame) : QAccessibleWidget(&frame, QAccessible::Table) {}
};

QAccessible::Role roleOf(QObject& object) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object);
  return made ? made->role() : QAccessible::NoRole;
}

TEST(AccessibleRegistry, AnObjectsOwnBeforeItsClassBeforeQts) {
  registerAccessibleClass<QFrame, FrameAccessible>();
  QFrame frame;
  QLabel label(u"x"_s);  // a QFrame by derivation
  QLabel own(u"x"_s);
  setAccessibleInterface(own,
                         [](QWidget& w) { return new QAccessibleWidget(&w, QAccessible::Dialog); });
  QWidget unregistered;

  EXPECT_EQ(roleOf(frame), QAccessible::Table);
  // Qt asks for the label's own class first and has an interface of its own for it.
  EXPECT_EQ(roleOf(label), QAccessible::StaticText);
  EXPECT_EQ(roleOf(own), QAccessible::Dialog);
  EXPECT_EQ(roleOf(unregistered), QAccessible::Client);
}

// A menu's item, no widget, gets its own from the same registry and gives a screen reader
// its shortcut as the third part of its press's binding.
TEST(AccessibleRegistry, AMenuItemSaysItsShortcut) {
  QMenu menu;
  QAction item(u"開始(&N)"_s);
  item.setShortcut(QKeySequence(u"Ctrl+N"_s));
  menu.addAction(&item);
  QAccessible::queryAccessibleInterface(&item);  // Qt's own, made before
  sayShortcutOf(item);

  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&item);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->role(), QAccessible::MenuItem);
  EXPECT_EQ(made->text(QAccessible::Name), u"開始(N)"_s);
  ASSERT_NE(made->actionInterface(), nullptr);
  const QString shortcut = QKeySequence(u"Ctrl+N"_s).toString(QKeySequence::NativeText);
  EXPECT_EQ(
      made->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
      (QStringList{QString(), QString(), shortcut}));
}

}  // namespace
}  // namespace tavrelo::testing
