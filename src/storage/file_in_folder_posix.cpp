#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_in_folder.h"

namespace tavrelo {

namespace {

// Never a link; and a FIFO opened for reading must not wait for a writer.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

}  // namespace

FileInFolder openInFolder(const Descriptor& folder, const QByteArray& name, bool create) {
  FileInFolder file;
  const int flags = O_RDWR | kOpenFlags | (create ? O_CREAT | O_EXCL : 0);
  // The player's alone, whatever the umask: others could empty it otherwise.
  file.fd = Descriptor(::openat(folder.get(), name.constData(), flags, S_IRUSR | S_IWUSR));
  file.writable = bool(file.fd);
  if (!file.fd) {
    file.error = errno;
    // Reading alone, only for what is there already.
    if (create) return file;
    file.fd = Descriptor(::openat(folder.get(), name.constData(), O_RDONLY | kOpenFlags));
    if (!file.fd) return file;
  }
  struct stat st {};
  if (::fstat(file.fd.get(), &st) != 0) {
    file.error = errno;
    file.fd.reset();
    return file;
  }
  file.regular = S_ISREG(st.st_mode);
  // Anything but a regular file is only ever read.
  if (!file.writable && !file.regular) file.fd.reset();
  file.size = st.st_size;
  return file;
}

std::optional<QByteArray> readStart(int file, qint64 bytes) {
  QByteArray start(bytes, '\0');
  ssize_t got;
  do got = ::pread(file, start.data(), size_t(bytes), 0);
  while (got < 0 && errno == EINTR);
  if (got < 0) return std::nullopt;
  start.truncate(got);
  return start;
}

bool writeStartInPlace(int file, const QByteArray& start) {
  return ::pwrite(file, start.constData(), size_t(start.size()), 0) == start.size() &&
         ::fsync(file) == 0;
}

}  // namespace tavrelo
