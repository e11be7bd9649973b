#pragma once
// Where the ranking file is kept. The program's own folder comes first, so a portable
// copy or a build tree keeps its best times beside the executable; but only a folder
// that is the player's alone, and never beside an installed copy. Otherwise the
// player's own data place is used.

#include <QByteArray>
#include <QString>

namespace tavrelo {

// The ranking file's name in its folder.
inline const QString kRankingFileName = QStringLiteral("zevko.rnk");
// The game writes 360 bytes. A few more, which some other program added, are kept;
// a file far larger is none the game knows, and copying it would hold up the window,
// so it is only read.
inline constexpr qint64 kLargestRankingFile = 1024 * 1024;

struct RankingPlace {
  QString directory;
  // Set when the per-user folder, `directory`, cannot be made or used: why.
  QString problem;
};

// The per-user folder `name` under the XDG data home: `xdgDataHome` when it is an
// absolute path (a relative one is ignored, as the XDG rules say), else
// `home`/.local/share, the home taken from the password database where `home` (HOME)
// is empty or not an absolute path; empty when that knows none either. On Windows:
// %APPDATA%\Tavrelo.
QString perUserDirectory(const QByteArray& xdgDataHome, const QString& home, const QString& name);

// The file whose presence says that the program in `programDirectory` is an installed
// copy. The install rules put it there, at the same place relative to the executable
// under any prefix; a build tree or an unpacked copy has none.
QString installMark(const QString& programDirectory);

// Windows: `programDirectory` lies under a Program Files folder, where only an
// installer puts programs. Elsewhere never: there the install mark tells.
bool inSystemProgramFolder(const QString& programDirectory);

// `programDirectory` when it is not an installed copy's, is owned by the player, may
// be changed by nobody else, and the player may make or write the ranking file there
// (through links only where they lead into folders nobody else may change). Otherwise
// `perUserDirectory`, made (with its parents, each private to the player) when
// missing (an empty one is a problem: no home is known); without a ranking file it gets a copy of
// the one beside the program, when that is a regular file in a program's folder of that first kind.
RankingPlace rankingPlace(const QString& programDirectory, const QString& perUserDirectory);

}  // namespace tavrelo
