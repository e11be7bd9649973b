#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "descriptor.h"
#include "temporary_names.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

// What a killed save left: saves make these only while they hold the folder's lock.
void removeTemporariesOf(int folder, const QByteArray& name) {
  DIR* entries = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!entries) return;
  ::rewinddir(entries);
  while (const dirent* entry = ::readdir(entries))
    if (isTemporaryOf(entry->d_name, name)) ::unlinkat(folder, entry->d_name, 0);
  ::closedir(entries);
}

bool writeAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size_t(size));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= put;
  }
  return true;
}

// Copies the stretch; false with errno set on the first failure. A file that shrank
// gives what it still holds, and one that grows is not followed.
bool copyStretch(const FileStretch& rest, int to) {
  std::array<char, kChunkBytes> chunk;
  for (qint64 at = rest.from; at < rest.to;) {
    const ssize_t got = ::pread(rest.fd, chunk.data(), size_t(qMin(kChunkBytes, rest.to - at)), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!writeAll(to, chunk.data(), got)) return false;
    at += got;
  }
  return true;
}

}  // namespace

void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
  }
}

WholeFileSave saveWholeFile(const FolderLock& locked, const QByteArray& name,
                            const QByteArray& head, FileStretch rest,
                            const std::function<void()>&) {
  ignoreFileSizeSignal();
  const int folder = locked.folder().get();
  if (locked.held()) removeTemporariesOf(folder, name);
  QByteArray temporary;
  Descriptor file;
  do {
    temporary = temporaryName(name);
    // The player's alone, whatever the umask and whatever mode the old file had.
    file = Descriptor(::openat(folder, temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               S_IRUSR | S_IWUSR));
  } while (!file && errno == EEXIST);
  if (!file) return {WholeFileSave::Outcome::NoTemporaryFile, systemReason(errno)};

  const bool written = writeAll(file.get(), head.constData(), head.size()) &&
                       (rest.fd < 0 || copyStretch(rest, file.get())) && ::fsync(file.get()) == 0 &&
                       ::close(file.release()) == 0;
  if (!written || ::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
    const int error = errno;
    ::unlinkat(folder, temporary.constData(), 0);
    return {WholeFileSave::Outcome::Failed, systemReason(error)};
  }
  // Without this the rename may still be lost to a power cut, and the old list with it.
  // The new file is in place and whole all the same, and the player is told nothing
  // else of a save that went well: only the log hears it.
  if (::fsync(folder) != 0) {
    const int error = errno;
    fprintf(stderr,
            "tavrelo: %s was saved, but its folder could not be flushed to disk (%s): "
            "a power cut now may bring back the old one\n",
            name.constData(), qPrintable(systemReason(error)));
  }
  return {WholeFileSave::Outcome::Saved, {}};
}

}  // namespace tavrelo
