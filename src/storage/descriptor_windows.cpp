#include <errno.h>
#include <io.h>
#include <string.h>
#include <windows.h>

#include "descriptor.h"

namespace tavrelo {

// The runtime's descriptor owns the handle it was made from, and closes it.
void Descriptor::reset() {
  if (fd_ >= 0) ::_close(fd_);
  fd_ = -1;
}

// The runtime's text for the number: Qt's own reads it as a Windows error. A file busy
// with another program is told in Windows's words, in the player's language; the
// runtime's text for that number speaks of a device.
QString systemReason(int error) {
  if (error == EBUSY) {
    wchar_t* text = nullptr;
    if (::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                             FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, ERROR_SHARING_VIOLATION, 0, reinterpret_cast<wchar_t*>(&text), 0,
                         nullptr)) {
      const QString reason = QString::fromWCharArray(text).trimmed();
      ::LocalFree(text);
      if (!reason.isEmpty()) return reason;
    }
  }
  return QString::fromWCharArray(::_wcserror(error));
}

}  // namespace tavrelo
