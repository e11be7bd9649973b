#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>

#include "trusted_folder.h"

namespace tavrelo {

namespace {

// Deeper chains are taken for loops, as the system does.
constexpr int kMostLinks = 8;

bool writableByOthers(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

QString untrustedReason() {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "他のユーザーも書き換えられるフォルダです。");
}

QByteArray readLink(int folder, const QByteArray& name, qint64 size) {
  // The size lstat gave can be stale: retry with more room while the text fills it.
  for (qint64 room = qMax<qint64>(size, 64) + 1;; room *= 2) {
    QByteArray text(room, '\0');
    const ssize_t got = ::readlinkat(folder, name.constData(), text.data(), text.size());
    if (got < 0) return {};
    if (got < text.size()) return text.left(got);
  }
}

OpenFolder failed(const QString& reason) {
  OpenFolder opened;
  opened.reason = reason;
  return opened;
}

bool ownedByUserOrRoot(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

// Nobody else can put another folder or a link in the place of an entry it holds: a
// trusted folder, or a sticky one (entries there are renamed only by their owners).
bool mayPassThrough(const struct stat& st) {
  return isTrustedFolder(st) ||
         (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0 && ownedByUserOrRoot(st));
}

// Opens `fd`'s folder for the walk when it may be passed through.
OpenFolder passable(Descriptor fd) {
  OpenFolder opened;
  if (!fd || ::fstat(fd.get(), &opened.st) != 0) return failed(systemReason(errno));
  if (!mayPassThrough(opened.st)) return failed(untrustedReason());
  opened.fd = std::move(fd);
  return opened;
}

OpenFolder startOf(const QByteArray& path, int relativeTo) {
  const bool absolute = path.startsWith('/');
  return passable(
      Descriptor(::openat(relativeTo, absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
}

OpenFolder walk(OpenFolder at, const QByteArray& path, Missing missing, int& linksLeft);

// One step of the walk: `name` in the folder `at`.
OpenFolder step(OpenFolder at, const QByteArray& name, Missing missing, int& linksLeft) {
  struct stat st {};
  if (::fstatat(at.fd.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT || missing != Missing::Make) return failed(systemReason(errno));
    if (::mkdirat(at.fd.get(), name.constData(), S_IRWXU) != 0 && errno != EEXIST)
      return failed(systemReason(errno));
  } else if (S_ISLNK(st.st_mode)) {
    // Only the folder's owner, the player or root, can have put a link in a trusted one.
    if (!isTrustedFolder(at.st)) return failed(untrustedReason());
    if (linksLeft-- == 0) return failed(systemReason(ELOOP));
    const QByteArray target = readLink(at.fd.get(), name, st.st_size);
    if (target.isEmpty()) return failed(systemReason(errno));
    OpenFolder from = target.startsWith('/') ? startOf(target, at.fd.get()) : std::move(at);
    if (!from.fd) return from;
    // Nothing is made where a link points.
    return walk(std::move(from), target, Missing::Fail, linksLeft);
  }
  return passable(Descriptor(
      ::openat(at.fd.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)));
}

OpenFolder walk(OpenFolder at, const QByteArray& path, Missing missing, int& linksLeft) {
  for (const QByteArray& name : path.split('/')) {
    if (name.isEmpty() || name == ".") continue;
    at = step(std::move(at), name, missing, linksLeft);
    if (!at.fd) return at;
  }
  return at;
}

Reached failure(const QString& reason) {
  Reached reached;
  reached.reason = reason;
  return reached;
}

}  // namespace

bool isTrustedFolder(const struct stat& folder) {
  return S_ISDIR(folder.st_mode) && ownedByUserOrRoot(folder) && !writableByOthers(folder);
}

bool isOwnFolder(const struct stat& folder) {
  return isTrustedFolder(folder) && folder.st_uid == ::geteuid();
}

OpenFolder openTrustedFolder(const QString& path, Missing missing) {
  const QByteArray name = QFile::encodeName(path);
  int linksLeft = kMostLinks;
  OpenFolder reached = startOf(name, AT_FDCWD);
  if (reached.fd) reached = walk(std::move(reached), name, missing, linksLeft);
  if (reached.fd && !isTrustedFolder(reached.st)) return failed(untrustedReason());
  return reached;
}

Reached follow(Descriptor folder, const QByteArray& name) {
  QByteArray at = name;
  for (int links = 0; links <= kMostLinks; ++links) {
    Reached reached;
    if (::fstatat(folder.get(), at.constData(), &reached.st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Free only when nothing stands there at all; a link leading nowhere is no place.
      if (errno != ENOENT || links > 0) return failure(systemReason(errno));
    } else {
      reached.exists = true;
    }
    if (!reached.exists || !S_ISLNK(reached.st.st_mode)) {
      reached.folder = std::move(folder);
      reached.name = at;
      return reached;
    }
    const QByteArray target = readLink(folder.get(), at, reached.st.st_size);
    if (target.isEmpty()) return failure(systemReason(errno));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray base = target.mid(slash + 1);
    if (base.isEmpty() || base == "." || base == "..") return failure(systemReason(EISDIR));
    if (slash >= 0) {
      const QByteArray path = slash == 0 ? QByteArray("/") : target.left(slash);
      OpenFolder from =
          path.startsWith('/') ? startOf(path, folder.get()) : passable(std::move(folder));
      int linksLeft = kMostLinks - links;
      if (from.fd) from = walk(std::move(from), path, Missing::Fail, linksLeft);
      if (from.fd && !isTrustedFolder(from.st)) return failure(untrustedReason());
      if (!from.fd) return failure(from.reason);
      folder = std::move(from.fd);
    }
    at = base;
  }
  return failure(systemReason(ELOOP));
}

}  // namespace tavrelo
