#pragma once
// Runs a stretch of a test as a user whom permission bits hold back. Root passes every
// permission check, so as root the effective user and group become nobody's until the
// guard ends (the real ids stay root, so they can be taken back); any other user is
// held back by the bits already.

#include <unistd.h>

namespace tavrelo::testing {

class Unprivileged {
 public:
  static constexpr uid_t kNobody = 65534;

  Unprivileged() {
    if (!isRoot()) return;
    active_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    if (!active_) restore();
  }
  ~Unprivileged() {
    if (isRootUnderneath()) restore();
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

  static bool isRoot() { return geteuid() == 0; }
  // False when root could not give up its rights: the test cannot be made to mean anything.
  bool holdsBack() const { return !isRootUnderneath() || active_; }

 private:
  static bool isRootUnderneath() { return getuid() == 0; }
  static void restore() {
    if (seteuid(0) != 0 || setegid(0) != 0) _exit(125);  // the rest of the run would be wrong
  }
  bool active_ = false;
};

}  // namespace tavrelo::testing
