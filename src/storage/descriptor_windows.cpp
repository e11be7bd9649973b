#include <io.h>
#include <string.h>

#include "descriptor.h"

namespace tavrelo {

// The runtime's descriptor owns the handle it was made from, and closes it.
void Descriptor::reset() {
  if (fd_ >= 0) ::_close(fd_);
  fd_ = -1;
}

// The runtime's text for the number: Qt's own reads it as a Windows error.
QString systemReason(int error) { return QString::fromWCharArray(::_wcserror(error)); }

}  // namespace tavrelo
