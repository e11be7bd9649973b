#pragma once
// The ranking file itself, in the folder reached for it: opened by its name there,
// never through a link, and read or written at its start.

#include <QByteArray>
#include <optional>

#include "descriptor.h"

namespace tavrelo {

struct FileInFolder {
  Descriptor fd;  // none when it could not be opened at all
  bool writable = false;
  bool regular = false;
  qint64 size = 0;
  int error = 0;  // the system's number for why it could not be opened, or not for writing
};

// Opens `name` in `folder` for reading and writing, making it empty when `create` (and
// failing with EEXIST when something stands there meanwhile). A regular file that
// cannot be written is opened for reading alone. A FIFO never waits for a writer.
FileInFolder openInFolder(const Descriptor& folder, const QByteArray& name, bool create);

// The first `bytes` bytes of the open file, fewer when it is shorter; none on a
// failure (errno says why).
std::optional<QByteArray> readStart(int file, qint64 bytes);

// Writes `start` over the first bytes of the open file in one write and flushes it;
// false with errno set.
bool writeStartInPlace(int file, const QByteArray& start);

}  // namespace tavrelo
