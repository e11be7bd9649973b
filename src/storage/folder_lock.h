#pragma once
// One save at a time in a folder. Every copy of the game takes the lock of the folder
// its file lies in before it reads the file it is about to replace, and holds it until
// the replacement is flushed, so no copy writes back a list without another's record,
// and a temporary file found while the lock is held is one a killed save left.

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
  void* mutex_ = nullptr;  // Windows: the folder's mutex, while held
  bool taken_ = false;
  bool held_ = false;
  bool busy_ = false;
  QString reason_;
};

// How long a save waits for another copy's save: one takes milliseconds, so this is
// reached only when that copy hangs.
inline constexpr std::chrono::milliseconds kSavePatience{3000};

}  // namespace tavrelo
