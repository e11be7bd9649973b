#include <windows.h>

#include "running_mark.h"

namespace tavrelo {

// One name for every session, so that an installer run by another account (the
// administrator's, to install for every user) sees it too. The mutex is never taken;
// the system removes it when the last copy holding it ends.
void markRunning() { ::CreateMutexW(nullptr, FALSE, L"Global\\Tavrelo-running"); }

}  // namespace tavrelo
