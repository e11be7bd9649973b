#include "lock_wait.h"

namespace tavrelo {

using namespace std::chrono_literals;

LockWait::LockWait() {
  timer_.setSingleShot(false);
  timer_.callOnTimeout([this] { attempt(); });
}

LockWait::~LockWait() = default;

void LockWait::start(const Descriptor& folder, std::chrono::milliseconds patience, Then then) {
  cancel();
  folder_ = &folder;
  until_ = std::chrono::steady_clock::now() + patience;
  then_ = std::move(then);
  // The first try on the loop's next turn, so that a caller never meets `then` before
  // start() has returned.
  timer_.start(0ms);
}

void LockWait::later(std::function<void()> now) {
  cancel();
  now_ = std::move(now);
  timer_.start(0ms);
}

void LockWait::cancel() {
  timer_.stop();
  then_ = nullptr;
  now_ = nullptr;
  folder_ = nullptr;
}

void LockWait::attempt() {
  if (now_) {
    const std::function<void()> now = std::move(now_);
    cancel();
    now();
    return;
  }
  if (!then_) return cancel();
  auto lock = std::make_unique<FolderLock>(*folder_, 0ms);
  if (!*lock && lock->busy() && std::chrono::steady_clock::now() < until_) {
    if (timer_.interval() != int(kLockRetryEvery.count())) timer_.start(kLockRetryEvery);
    return;
  }
  // Stopped first: `then` may start the next wait.
  const Then then = std::move(then_);
  cancel();
  then(std::move(lock));
}

}  // namespace tavrelo
