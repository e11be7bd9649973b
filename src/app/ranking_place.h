#pragma once
// Where the ranking file is kept. The program's own directory comes first, so a portable
// folder or a build tree keeps its best times beside the executable; an installed copy,
// whose directory the player cannot write, keeps them in the player's own data place.

#include <QString>

namespace tavrelo {

// `programDirectory` when the user may create the ranking file there, or write the one
// that is there; otherwise `perUserDirectory`, created (with its parents) when missing.
// A per-user place without a ranking file gets a copy of the one beside the program,
// when there is a readable one.
QString rankingDirectory(const QString& programDirectory, const QString& perUserDirectory);

}  // namespace tavrelo
