#pragma once
// A menu item whose shortcut a screen reader says after its name ("開始 Ctrl+N").
//
// Qt 6.4 gives AT-SPI an item's shortcut as its one key binding, which Orca 43 takes for
// the path of menu keys that reaches the item and does not read; given as the third part
// of "mnemonic;path;shortcut" it is read. The item reads and acts otherwise as Qt's own
// menu items do, except that its press returns at once, as a button's does.

class QAction;

namespace tavrelo {

// From now on, for `action` shown in a menu.
void sayShortcutOf(QAction& action);

}  // namespace tavrelo
