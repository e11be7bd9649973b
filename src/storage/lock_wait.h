#pragma once
// Waiting for a folder's lock without holding up the window: no thread and no event
// loop of its own (the browser build has neither), only a timer of the running loop
// that tries the lock without blocking, at once and then every few milliseconds, so
// the windows keep painting and the clock keeps its time meanwhile.

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "descriptor.h"
#include "folder_lock.h"

namespace tavrelo {

class LockWait {
 public:
  using Then = std::function<void(std::unique_ptr<FolderLock> lock)>;

  LockWait();
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;
  ~LockWait();

  // Calls `then` once, from the event loop and never from within start(), with the
  // lock of `folder` taken, or not taken: held by another copy for all of `patience`,
  // or refused (its reason() says which). `folder` stays open until then. The lock is
  // `then`'s to let go, before it tells anyone who might wait on the player.
  void start(const Descriptor& folder, std::chrono::milliseconds patience, Then then);
  // Calls `now` from the event loop, as start() would call its `then`: for an outcome
  // known before any lock is tried.
  void later(std::function<void()> now);
  // Between start() or later() and the call.
  bool waiting() const { return timer_.isActive(); }
  // Nothing is called.
  void cancel();

 private:
  void attempt();

  QTimer timer_;
  const Descriptor* folder_ = nullptr;
  std::chrono::steady_clock::time_point until_;
  Then then_;
  std::function<void()> now_;
};

// How often a waiting save tries the lock again.
inline constexpr std::chrono::milliseconds kLockRetryEvery{5};

}  // namespace tavrelo
