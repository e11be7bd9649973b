#pragma once
// How the program names itself to the system: the application name and version that
// --version and the per-user data place use, the organisation, and the desktop entry it
// is started from (the reverse-DNS id of its installed files), and its window icon.

#include <QIcon>

namespace tavrelo {

// Sets the names; may be called before the application object exists.
void setApplicationIdentity();

// The window icon: the copy built into the program (the same drawing as the installed
// theme icons), so that a copy run from its build tree or a portable folder has its icon
// too; the desktop's icon theme's only when the desktop names one other than hicolor.
// Needs the application object. Reading the pictures takes a while: the first sight of
// the window need not wait.
QIcon applicationIcon();

}  // namespace tavrelo
