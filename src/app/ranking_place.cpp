#include "ranking_place.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ranking_file.h"
#include "trusted_folder.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

QByteArray fileName() { return QFile::encodeName(RankingFile::kFileName); }

// The player may write in the folder, and make the ranking file there or write the one
// there.
bool canKeepRankingIn(const QString& directory) {
  OpenFolder folder = openTrustedFolder(directory);
  if (!folder.fd || !isOwnFolder(folder.st) ||
      ::faccessat(folder.fd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
    return false;
  const Reached reached = follow(std::move(folder.fd), fileName());
  return reached.folder &&
         (!reached.exists ||
          ::faccessat(reached.folder.get(), reached.name.constData(), W_OK, AT_EACCESS) == 0);
}

// Makes `path` and its missing parents, private to the player; the errno value of the
// step that failed, or 0.
int makeFolder(const QByteArray& path) {
  if (::mkdir(path.constData(), S_IRWXU) == 0 || errno == EEXIST) return 0;
  if (errno != ENOENT) return errno;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0) return ENOENT;
  if (const int error = makeFolder(path.left(slash))) return error;
  return ::mkdir(path.constData(), S_IRWXU) == 0 || errno == EEXIST ? 0 : errno;
}

// The first time the player's own place is used, it starts from the best times beside
// the program, so they stay in view and new ones join them. The file there is only
// read, and only when nobody but the player or root can have put it there.
void seedFrom(const QString& programDirectory, int perUser) {
  struct stat st {};
  if (::fstatat(perUser, fileName().constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
    return;
  const OpenFolder beside = openTrustedFolder(programDirectory);
  if (!beside.fd) return;
  const Descriptor source(::openat(beside.fd.get(), fileName().constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!source || ::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > RankingFile::kLargestKept)
    return;
  // A failure leaves no file, and the list starts empty as it would have.
  saveWholeFile(perUser, fileName(), {}, {source.get(), 0, st.st_size});
}

RankingPlace perUserPlace(const QString& programDirectory, const QString& perUserDirectory) {
  if (const int error = makeFolder(QFile::encodeName(QDir::cleanPath(perUserDirectory))))
    return {perUserDirectory, systemReason(error)};
  const OpenFolder folder = openTrustedFolder(perUserDirectory);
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
  if (!QFileInfo::exists(installMark(programDirectory)) && canKeepRankingIn(programDirectory))
    return {programDirectory, {}};
  return perUserPlace(programDirectory, perUserDirectory);
}

}  // namespace tavrelo
