#pragma once
// Windows: a sign, seen by the installer and the uninstaller, that a copy of the game
// runs. Windows keeps a running program's files, so they wait until every copy is
// closed rather than replace or remove half of them.

namespace tavrelo {

// Made at start-up and held until the process ends; copies still run side by side.
void markRunning();

}  // namespace tavrelo
