/*
 * Hands a descriptor number from one owner to the next, leaving -1 behind so only one closes it.
 */
#include "descriptor.h"

namespace tavrelo {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

int Descriptor::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

}  // namespace tavrelo
