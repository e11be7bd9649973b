#pragma once
// One save at a time in a folder. Every copy of the game takes the lock of the folder
// its file lies in before it reads the file it is about to replace, and holds it until
// the replacement is flushed, so no copy writes back a list without another's record,
// and a temporary file found while the lock is held is one a killed save left.
//
// The lock lies where nobody but the player can open it, or another user could take
// it and hold up every save. On POSIX systems it is a lock file named after the
// folder's device and number in the player's runtime folder (/run/user/<uid>, found
// from the player's number, never from the environment, so every copy finds the same);
// where the system keeps none, kFallbackLockName in the folder itself, the player's
// alone like the folder. A copy that finds the other one too takes both, so copies
// started with and without a runtime folder still keep out of each other's way.

#include <QString>
#include <chrono>

#include "descriptor.h"

namespace tavrelo {

class FolderLock {
 public:
  // Waits at most `patience` for the lock of the open folder `folder`; with no patience
  // it tries once and never blocks. Where the file system keeps no locks at all, the
  // lock counts as taken but not held().
  FolderLock(const Descriptor& folder, std::chrono::milliseconds patience);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Taken: a save may go on.
  explicit operator bool() const { return taken_; }
  // Really held: no other copy of the game is saving in the folder.
  bool held() const { return held_; }
  const Descriptor& folder() const { return folder_; }
  // Why it was not taken.
  QString reason() const { return reason_; }
  // Not taken only because another copy of the game holds it: worth trying again.
  bool busy() const { return busy_; }

 private:
  // Why another copy's save held it too long; marks the lock busy.
  QString busyReason();

  const Descriptor& folder_;
  void* mutex_ = nullptr;    // Windows: the folder's mutex, while held
  Descriptor lockFiles_[2];  // POSIX: the lock files, while held
  bool taken_ = false;
  bool held_ = false;
  bool busy_ = false;
  QString reason_;
};

// The folder's own lock file, where the system keeps no runtime folder for the player.
inline constexpr char kFallbackLockName[] = "tavrelo.lock";

// How long a save waits for another copy's save: one takes milliseconds, so this is
// reached only when that copy hangs.
inline constexpr std::chrono::milliseconds kSavePatience{3000};

}  // namespace tavrelo
