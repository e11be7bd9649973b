#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "accounts.h"
#include "descriptor.h"
#include "folder_lock.h"

namespace tavrelo {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{5};
constexpr int kLockFileFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The folder the system makes for the player at login, the player's alone; none where
// there is no such folder, or it is not what it should be.
Descriptor runtimeFolder() {
  const QByteArray path = accounts().runtimeFolders + '/' + QByteArray::number(::getuid());
  Descriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!folder || ::fstat(folder.get(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::getuid() || (st.st_mode & 07777) != 0700)
    return {};
  return folder;
}

// One name for the folder however it was reached.
QByteArray runtimeLockName(const struct stat& folder) {
  return "tavrelo-save-" + QByteArray::number(quint64(folder.st_dev), 16) + '-' +
         QByteArray::number(quint64(folder.st_ino), 16) + ".lock";
}

enum class Try { Held, Unlocked, Busy, Refused };

struct Tried {
  Try result;
  int error = 0;
};

// Takes the lock of the open `file`, which `held` keeps while it is held.
Tried lockOpen(Descriptor file, Descriptor& held) {
  while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return {Try::Busy};
    // A file system without locks (some network ones): saved as before, unguarded.
    if (errno == ENOLCK || errno == EOPNOTSUPP) return {Try::Unlocked};
    return {Try::Refused, errno};
  }
  held = std::move(file);
  return {Try::Held};
}

// Takes the lock of the file `name` in `folder`, made when missing and `make`: a
// regular file of the player's that nobody else may open. One the player has opened up
// to others is made private again; one made by someone else is refused.
Tried lockIn(int folder, const char* name, bool make, Descriptor& held) {
  Descriptor file(::openat(folder, name, kLockFileFlags | (make ? O_CREAT : 0), S_IRUSR | S_IWUSR));
  if (!file) return {errno == ENOENT && !make ? Try::Unlocked : Try::Refused, errno};
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return {Try::Refused, errno};
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return {Try::Refused, EPERM};
  if ((st.st_mode & 077) != 0 && ::fchmod(file.get(), S_IRUSR | S_IWUSR) != 0)
    return {Try::Refused, errno};
  return lockOpen(std::move(file), held);
}

// The folder itself, where it takes no lock file: only the player can make entries in
// it then, so the file is written in place, and the lock of the folder, which anyone
// who may read it could take too, is the only one left.
Tried lockFolderItself(int folder, Descriptor& held) {
  Descriptor self(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!self) return {Try::Refused, errno};
  return lockOpen(std::move(self), held);
}

bool takesNoEntries(int error) { return error == EACCES || error == EROFS; }

// One try at every lock file of the folder; what held them lets go on failure.
Tried lockOnce(int folder, const struct stat& st, Descriptor (&held)[2]) {
  Descriptor runtime = runtimeFolder();
  const bool fallback = !runtime;
  const QByteArray inRuntime = runtimeLockName(st);
  Tried tried[2] = {{Try::Unlocked}, {Try::Unlocked}};
  if (!fallback) tried[0] = lockIn(runtime.get(), inRuntime.constData(), true, held[0]);
  // The folder's own file when there is no runtime folder, and when a copy started
  // without one has made it.
  tried[1] = lockIn(folder, kFallbackLockName, fallback, held[1]);
  if (fallback && tried[1].result == Try::Refused && takesNoEntries(tried[1].error))
    tried[1] = lockFolderItself(folder, held[1]);
  // A runtime folder made meanwhile, by a login: a copy started from it may not see
  // this one's file in the folder yet.
  if (fallback && (runtime = runtimeFolder()))
    tried[0] = lockIn(runtime.get(), inRuntime.constData(), true, held[0]);
  for (const Tried& one : tried)
    if (one.result == Try::Refused || one.result == Try::Busy) {
      held[0].reset();
      held[1].reset();
      return one;
    }
  return {held[0] || held[1] ? Try::Held : Try::Unlocked};
}

}  // namespace

FolderLock::FolderLock(const Descriptor& folder, std::chrono::milliseconds patience)
    : folder_(folder) {
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0) {
    reason_ = systemReason(errno);
    return;
  }
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const Tried tried = lockOnce(folder.get(), st, lockFiles_);
    if (tried.result == Try::Refused) {
      reason_ = systemReason(tried.error);
      return;
    }
    if (tried.result != Try::Busy) {
      taken_ = true;
      held_ = tried.result == Try::Held;
      return;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(kRetryEvery);
  }
  reason_ = busyReason();
}

// Closing the lock files lets go of their locks.
FolderLock::~FolderLock() = default;

}  // namespace tavrelo
