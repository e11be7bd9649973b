#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QtGlobal>

#include "accounts.h"
#include "trusted_folder.h"

namespace tavrelo {

namespace {

// Deeper chains are taken for loops, as the system does.
constexpr int kMostLinks = 8;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A group that holds the player alone: it lists no other member, and it is no other
// account's primary group. A user-private-group setup gives each user one, and a umask
// of 002 then leaves the player's folders writable by it (OpenSSH trusts a
// group-writable file on the same rule). A group with nobody in it is no such group.
bool groupOfPlayerAlone(gid_t group) {
  const Accounts& known = accounts();
  const std::optional<QByteArrayList> listed = known.membersOf(group);
  if (!listed) return false;
  const uid_t player = ::geteuid();
  const QByteArray name = known.nameOf(player);
  for (const QByteArray& member : *listed)
    if (name.isEmpty() || member != name) return false;
  bool anyone = !listed->isEmpty();
  for (const uid_t uid : known.primaryMembersOf(group)) {
    if (uid != player) return false;
    anyone = true;
  }
  return anyone;
}

bool writableByOthers(const struct stat& st) {
  if ((st.st_mode & S_IWOTH) != 0) return true;
  return (st.st_mode & S_IWGRP) != 0 && !groupOfPlayerAlone(st.st_gid);
}

bool ownedByUserOrRoot(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

bool isTrustedFolder(const struct stat& folder) {
  return S_ISDIR(folder.st_mode) && ownedByUserOrRoot(folder) && !writableByOthers(folder);
}

// Nobody else can put another folder or a link in the place of an entry it holds: a
// trusted folder, or a sticky one (entries there are renamed only by their owners).
bool mayPassThrough(const struct stat& st) {
  return isTrustedFolder(st) ||
         (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0 && ownedByUserOrRoot(st));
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

// A folder on the walk and what it is.
struct Step {
  Descriptor fd;  // none on failure
  struct stat st {};
  QString reason;
};

Step failed(const QString& reason) {
  Step step;
  step.reason = reason;
  return step;
}

// `fd`'s folder, when the walk may pass through it.
Step passable(Descriptor fd) {
  Step step;
  if (!fd || ::fstat(fd.get(), &step.st) != 0) return failed(systemReason(errno));
  if (!mayPassThrough(step.st)) return failed(untrustedFolderReason());
  step.fd = std::move(fd);
  return step;
}

// Where a walk of `path` starts: the root, or for a relative path `relativeTo`.
Step startOf(const QByteArray& path, int relativeTo) {
  return passable(Descriptor(::openat(relativeTo, path.startsWith('/') ? "/" : ".", kFolderFlags)));
}

Step walk(Step at, const QByteArray& path, Missing missing, int& linksLeft);

// One component of a walk: `name` in the folder `at`.
Step step(Step at, const QByteArray& name, Missing missing, int& linksLeft) {
  struct stat st {};
  if (::fstatat(at.fd.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT || missing != Missing::Make) return failed(systemReason(errno));
    if (::mkdirat(at.fd.get(), name.constData(), S_IRWXU) != 0 && errno != EEXIST)
      return failed(systemReason(errno));
  } else if (S_ISLNK(st.st_mode)) {
    // Only the folder's owner, the player or root, can have put a link in a trusted one.
    if (!isTrustedFolder(at.st)) return failed(untrustedFolderReason());
    if (linksLeft-- == 0) return failed(systemReason(ELOOP));
    const QByteArray target = readLink(at.fd.get(), name, st.st_size);
    if (target.isEmpty()) return failed(systemReason(errno));
    Step from = target.startsWith('/') ? startOf(target, at.fd.get()) : std::move(at);
    if (!from.fd) return from;
    // Nothing is made where a link points.
    return walk(std::move(from), target, Missing::Fail, linksLeft);
  }
  return passable(Descriptor(::openat(at.fd.get(), name.constData(), kFolderFlags | O_NOFOLLOW)));
}

Step walk(Step at, const QByteArray& path, Missing missing, int& linksLeft) {
  for (const QByteArray& name : path.split('/')) {
    if (name.isEmpty() || name == ".") continue;
    at = step(std::move(at), name, missing, linksLeft);
    if (!at.fd) return at;
  }
  return at;
}

// The folder `path` from `from`, which must end trusted.
Step walkToTrusted(Step from, const QByteArray& path, Missing missing, int linksLeft) {
  if (from.fd) from = walk(std::move(from), path, missing, linksLeft);
  if (from.fd && !isTrustedFolder(from.st)) return failed(untrustedFolderReason());
  return from;
}

Reached failure(const QString& reason) {
  Reached reached;
  reached.reason = reason;
  return reached;
}

}  // namespace

OpenFolder openTrustedFolder(const QString& path, Missing missing) {
  const QByteArray name = QFile::encodeName(path);
  // An empty path names nothing, not the current folder.
  if (name.isEmpty()) return {{}, false, systemReason(ENOENT)};
  Step reached = walkToTrusted(startOf(name, AT_FDCWD), name, missing, kMostLinks);
  OpenFolder opened;
  opened.own = reached.fd && reached.st.st_uid == ::geteuid();
  opened.fd = std::move(reached.fd);
  opened.reason = reached.reason;
  return opened;
}

Reached follow(Descriptor folder, const QByteArray& name) {
  QByteArray at = name;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat st {};
    Reached reached;
    if (::fstatat(folder.get(), at.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Free only when nothing stands there at all; a link leading nowhere is no place.
      if (errno != ENOENT || links > 0) return failure(systemReason(errno));
    } else {
      reached.exists = true;
      reached.regular = S_ISREG(st.st_mode);
    }
    if (!reached.exists || !S_ISLNK(st.st_mode)) {
      reached.folder = std::move(folder);
      reached.name = at;
      return reached;
    }
    const QByteArray target = readLink(folder.get(), at, st.st_size);
    if (target.isEmpty()) return failure(systemReason(errno));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray base = target.mid(slash + 1);
    if (base.isEmpty() || base == "." || base == "..") return failure(systemReason(EISDIR));
    if (slash >= 0) {
      const QByteArray path = slash == 0 ? QByteArray("/") : target.left(slash);
      Step from = path.startsWith('/') ? startOf(path, folder.get()) : passable(std::move(folder));
      Step next = walkToTrusted(std::move(from), path, Missing::Fail, kMostLinks - links);
      if (!next.fd) return failure(next.reason);
      folder = std::move(next.fd);
    }
    at = base;
  }
  return failure(systemReason(ELOOP));
}

bool mayChangeEntries(const Descriptor& folder) {
  return ::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

bool mayWrite(const Descriptor& folder, const QByteArray& name) {
  return ::faccessat(folder.get(), name.constData(), W_OK, AT_EACCESS) == 0;
}

bool nameTaken(const Descriptor& folder, const QByteArray& name) {
  struct stat st {};
  return ::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
         errno != ENOENT;
}

std::optional<Source> openSource(const Descriptor& folder, const QByteArray& name, qint64 largest) {
  Source source{Descriptor(::openat(folder.get(), name.constData(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)),
                0};
  struct stat st {};
  if (!source.fd || ::fstat(source.fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > largest)
    return std::nullopt;
  source.size = st.st_size;
  return source;
}

}  // namespace tavrelo
