#include <errno.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "descriptor.h"
#include "folder_lock.h"

namespace tavrelo {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{5};

}  // namespace

// A lock of the folder itself, not of a file in it: the file is replaced by a rename,
// which a lock on it would not survive, and a lock file would be one more file in the
// player's folder.
FolderLock::FolderLock(const Descriptor& folder, std::chrono::milliseconds patience)
    : folder_(folder) {
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(folder.get(), LOCK_EX | LOCK_NB) == 0) {
      taken_ = held_ = true;
      return;
    }
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EBADF) {
      // A file system without locks (some network ones): saved as before, unguarded.
      taken_ = true;
      return;
    }
    if (errno != EWOULDBLOCK) {
      reason_ = systemReason(errno);
      return;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(kRetryEvery);
  }
  reason_ = busyReason();
}

FolderLock::~FolderLock() {
  if (held_) ::flock(folder_.get(), LOCK_UN);
}

}  // namespace tavrelo
