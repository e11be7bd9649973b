#pragma once
// How the program names itself to the system: the application name and version that
// --version and the per-user data place use, the organisation, and the desktop entry it
// is started from (the reverse-DNS id of its installed files), and its window icon.

#include <QIcon>

namespace tavrelo {

// Sets the names; may be called before the application object exists.
void setApplicationIdentity();

// The window icon: the icon theme's, else the copy built into the program (the same
// drawing as the installed theme icons). Needs the application object.
QIcon applicationIcon();

}  // namespace tavrelo
