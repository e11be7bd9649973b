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

// Checks an opened folder; fills `opened` on success.
OpenFolder checked(Descriptor fd) {
  OpenFolder opened;
  if (!fd) {
    opened.reason = systemReason(errno);
    return opened;
  }
  if (::fstat(fd.get(), &opened.st) != 0) {
    opened.reason = systemReason(errno);
    return opened;
  }
  if (!isTrustedFolder(opened.st)) {
    opened.reason = untrustedReason();
    return opened;
  }
  opened.fd = std::move(fd);
  return opened;
}

Reached failure(const QString& reason) {
  Reached reached;
  reached.reason = reason;
  return reached;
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

}  // namespace

bool isTrustedFolder(const struct stat& folder) {
  return S_ISDIR(folder.st_mode) && (folder.st_uid == ::geteuid() || folder.st_uid == 0) &&
         !writableByOthers(folder);
}

bool isOwnFolder(const struct stat& folder) {
  return isTrustedFolder(folder) && folder.st_uid == ::geteuid();
}

OpenFolder openTrustedFolder(const QString& path) {
  return checked(
      Descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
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
      OpenFolder next = checked(
          Descriptor(::openat(folder.get(), path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
      if (!next.fd) return failure(next.reason);
      folder = std::move(next.fd);
    }
    at = base;
  }
  return failure(systemReason(ELOOP));
}

}  // namespace tavrelo
