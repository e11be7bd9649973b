#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "folder_lock.h"
#include "ranking_place.h"
#include "trusted_folder.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

QByteArray fileName() { return QFile::encodeName(kRankingFileName); }

// The program's folder when it may hold the best times at all: not an installed copy's,
// the player's own (root's for root), and nobody else may change what it holds.
Descriptor ownProgramFolder(const QString& directory) {
  if (QFileInfo::exists(installMark(directory))) return {};
  OpenFolder folder = openTrustedFolder(directory);
  return folder.fd && isOwnFolder(folder.st) ? std::move(folder.fd) : Descriptor();
}

// The player may write in the program's folder, and make the ranking file there or
// write the one there.
bool canKeepRankingBeside(const QString& programDirectory) {
  Descriptor folder = ownProgramFolder(programDirectory);
  if (!folder || ::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  const Reached reached = follow(std::move(folder), fileName());
  return reached.folder &&
         (!reached.exists ||
          ::faccessat(reached.folder.get(), reached.name.constData(), W_OK, AT_EACCESS) == 0);
}

// The first time the player's own place is used, it starts from the best times beside
// the program, so they stay in view and new ones join them. The file there is only
// read, and only from a folder that could hold the best times itself (the player's own,
// not an installed copy's): nobody else can have put it there, and a file an older
// version left beside an installed copy is not handed to every new player.
void seedFrom(const QString& programDirectory, int perUser) {
  // Under the lock, so that a copy starting meanwhile neither copies too nor overwrites
  // a list another copy has begun.
  const FolderLock locked(perUser, kSavePatience);
  if (!locked) return;
  struct stat st {};
  if (::fstatat(perUser, fileName().constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
    return;
  const Descriptor beside = ownProgramFolder(programDirectory);
  if (!beside) return;
  const Descriptor source(::openat(beside.get(), fileName().constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!source || ::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > kLargestRankingFile)
    return;
  // A failure leaves no file, and the list starts empty as it would have.
  saveWholeFile(locked, fileName(), {}, {source.get(), 0, st.st_size});
}

RankingPlace perUserPlace(const QString& programDirectory, const QString& perUserDirectory) {
  // Root given another user's home finds folders of that user's on the way, and
  // neither makes nor uses any there.
  const OpenFolder folder = openTrustedFolder(perUserDirectory, Missing::Make);
  if (!folder.fd) return {perUserDirectory, folder.reason};
  if (::faccessat(folder.fd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
    return {perUserDirectory, systemReason(errno)};
  seedFrom(programDirectory, folder.fd.get());
  return {perUserDirectory, {}};
}

}  // namespace

QString perUserDirectory(const QByteArray& xdgDataHome, const QString& home, const QString& name) {
  const QString base = QFile::decodeName(xdgDataHome);
  const QString dataHome =
      QDir::isAbsolutePath(base) ? base : home + QStringLiteral("/.local/share");
  return dataHome + u'/' + name;
}

QString installMark(const QString& programDirectory) {
  return QDir::cleanPath(programDirectory + u'/' + QStringLiteral(TAVRELO_INSTALL_MARK));
}

RankingPlace rankingPlace(const QString& programDirectory, const QString& perUserDirectory) {
  if (canKeepRankingBeside(programDirectory)) return {programDirectory, {}};
  return perUserPlace(programDirectory, perUserDirectory);
}

}  // namespace tavrelo
