/*
 * Closes a held number once, as fd_ is -1 afterwards, and words errors through Qt.
 */
#include <unistd.h>

#include <QtGlobal>

#include "descriptor.h"

namespace tavrelo {

void Descriptor::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

QString systemReason(int error) { return qt_error_string(error); }

}  // namespace tavrelo
