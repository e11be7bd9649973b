#include <errno.h>

#include "file_in_folder.h"
#include "win32_files.h"

namespace tavrelo {

using namespace win32;

FileInFolder openInFolder(const Descriptor& folder, const QByteArray& name, bool create) {
  FileInFolder file;
  const std::wstring path = pathIn(folder, name);
  file.fd = openPath(path, GENERIC_READ | GENERIC_WRITE, create ? CREATE_NEW : OPEN_EXISTING);
  file.writable = bool(file.fd);
  if (!file.fd) {
    file.error = errno;
    if (create) return file;
    file.fd = openPath(path, GENERIC_READ, OPEN_EXISTING);
    if (!file.fd) {
      // Windows refuses to open a folder as a file as it refuses a file it may not
      // read: a folder is told as one, as on Linux.
      const DWORD attributes = ::GetFileAttributesW(path.c_str());
      if (file.error == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
          (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        file.error = EISDIR;
      return file;
    }
  }
  Kind kind;
  if (!kindOf(handleOf(file.fd), kind)) {
    file.error = errno;
    file.fd.reset();
    return file;
  }
  // A reparse point is opened as itself, and is never read through.
  if (kind.reparsePoint) {
    file.error = EACCES;
    file.writable = false;
    file.fd.reset();
    return file;
  }
  file.regular = kind.regular;
  if (!file.writable && !file.regular) file.fd.reset();
  file.size = kind.size;
  return file;
}

std::optional<QByteArray> readStart(int file, qint64 bytes) {
  QByteArray start(bytes, '\0');
  DWORD got = 0;
  if (!readAt(handleOf(file), 0, start.data(), DWORD(bytes), got)) return std::nullopt;
  start.truncate(qsizetype(got));
  return start;
}

bool writeStartInPlace(int file, const QByteArray& start) {
  const HANDLE handle = handleOf(file);
  OVERLAPPED at{};
  DWORD put = 0;
  if (!::WriteFile(handle, start.constData(), DWORD(start.size()), &put, &at) ||
      !::FlushFileBuffers(handle)) {
    errnoFromLastError();
    return false;
  }
  if (put == DWORD(start.size())) return true;
  errno = ENOSPC;
  return false;
}

}  // namespace tavrelo
