/*
 * Turns Windows handles, errors and paths into the descriptors, errno values and names the storage
 * code works with. Paths are rebuilt from the open folder's handle at each call, then opened by
 * name and adopted into a descriptor that owns the handle. A failing call must have its error
 * translated before another system call replaces it.
 */
#include <errno.h>
#include <fcntl.h>
#include <io.h>

#include <QFile>
#include <array>
#include <utility>

#include "win32_files.h"

namespace tavrelo::win32 {

namespace {

// The errors the callers tell apart, and the nearest number for the rest.
// A file another program opened without sharing it, or holds a range of, is busy: the
// reason then says so in Windows's own words, not as a permission.
constexpr std::array<std::pair<DWORD, int>, 16> kErrnoOf{{
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_INVALID_HANDLE, EBADF},
}};

}  // namespace

// The first query only yields the size needed. The user's SID lies inside the returned buffer, so
// a pointer from sidOf lasts no longer than that buffer.
std::unique_ptr<char[]> tokenUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  auto user = std::make_unique<char[]>(size);
  const bool got = ::GetTokenInformation(token, TokenUser, user.get(), size, &size);
  ::CloseHandle(token);
  return got ? std::move(user) : nullptr;
}

HANDLE handleOf(int fd) { return fd < 0 ? INVALID_HANDLE_VALUE : HANDLE(::_get_osfhandle(fd)); }

HANDLE handleOf(const Descriptor& descriptor) { return handleOf(descriptor.get()); }

Descriptor adopt(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) return {};
  const int fd = ::_open_osfhandle(intptr_t(handle), _O_BINARY);
  // The runtime takes ownership only on success, so a refused handle is still ours to close.
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return Descriptor(fd);
}

int errnoFromLastError() {
  const DWORD error = ::GetLastError();
  // EIO stands for any code the table lacks. The result is never zero, so callers write
  // `errnoFromLastError() == 0` to get false with errno set.
  errno = EIO;
  for (const auto& [windows, number] : kErrnoOf)
    if (windows == error) errno = number;
  return errno;
}

std::wstring folderPath(const Descriptor& folder) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(handleOf(folder), path.data(),
                                                     DWORD(path.size()), FILE_NAME_NORMALIZED);
    // On success the length leaves out the closing NUL; when the buffer is too small it is the
    // size needed, NUL included. A path of 300 characters gives 301 against 260, and the second
    // round fits.
    if (length == 0) {
      errnoFromLastError();
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);
  }
}

std::wstring pathIn(const Descriptor& folder, const QByteArray& name) {
  std::wstring path = folderPath(folder);
  if (path.empty()) return path;
  // A drive's root already ends in a backslash.
  if (path.back() != L'\\') path += L'\\';
  return path + QFile::decodeName(name).toStdWString();
}

Descriptor openPath(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags) {
  // An empty path means folderPath failed, and errno still holds its reason.
  if (path.empty()) return {};
  const HANDLE handle = ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                                      flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) errnoFromLastError();
  return adopt(handle);
}

bool kindOf(HANDLE handle, Kind& kind) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) {
    errnoFromLastError();
    return false;
  }
  kind.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  kind.reparsePoint = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  kind.regular = !kind.folder && !kind.reparsePoint && ::GetFileType(handle) == FILE_TYPE_DISK;
  kind.size = qint64(quint64(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
  kind.volume = info.dwVolumeSerialNumber;
  kind.index = quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return true;
}

bool readAt(HANDLE handle, qint64 offset, char* data, DWORD size, DWORD& got) {
  OVERLAPPED at{};
  at.Offset = DWORD(offset);
  at.OffsetHigh = DWORD(quint64(offset) >> 32);
  if (::ReadFile(handle, data, size, &got, &at)) return true;
  // Reading at or past the end counts as success with no bytes, which is how copyStretch learns
  // that the file shrank.
  if (::GetLastError() == ERROR_HANDLE_EOF) {
    got = 0;
    return true;
  }
  errnoFromLastError();
  return false;
}

bool writeAll(HANDLE handle, const char* data, qint64 size) {
  while (size > 0) {
    DWORD put = 0;
    // One call takes a 32-bit count, so 3 GiB goes out in at least three writes, each continuing
    // at the handle's own position.
    if (!::WriteFile(handle, data, DWORD(qMin<qint64>(size, 1 << 30)), &put, nullptr)) {
      errnoFromLastError();
      return false;
    }
    data += put;
    size -= put;
  }
  return true;
}

}  // namespace tavrelo::win32
