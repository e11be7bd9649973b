#pragma once
// What the Windows side of the storage shares: the system's handle behind a
// descriptor, its errors in the numbers the callers test, and names in an open folder.
// The callers keep C runtime descriptors, which QFile opens, so a handle is adopted
// into one and closed with it.

#include <windows.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

#include "descriptor.h"

namespace tavrelo::win32 {

// Every file and folder is opened so that another copy of the game may read, write
// and replace it meanwhile; a folder is opened without delete sharing, so it cannot be
// renamed or moved while held.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
inline constexpr DWORD kShareFolder = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE handleOf(int fd);
HANDLE handleOf(const Descriptor& descriptor);
// The handle as a descriptor of its own, or none (the handle then closed) when the
// runtime takes no more.
Descriptor adopt(HANDLE handle);

// This process's user (a TOKEN_USER), or none.
std::unique_ptr<char[]> tokenUser();
inline PSID sidOf(const std::unique_ptr<char[]>& user) {
  return reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid;
}

// Sets errno from the thread's last Windows error and returns it.
int errnoFromLastError();

// The full path of the open folder, without any link or junction on the way.
std::wstring folderPath(const Descriptor& folder);
// `name` (as QFile::encodeName gives it) in the open folder.
std::wstring pathIn(const Descriptor& folder, const QByteArray& name);

// Opens `path` itself, never what a reparse point there leads to; errno set on failure.
Descriptor openPath(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags = 0);

// Size and kind of an open file or folder; false with errno set.
struct Kind {
  bool folder = false;
  bool reparsePoint = false;
  bool regular = false;  // a file on a disk, neither a folder nor a reparse point
  qint64 size = 0;
  DWORD volume = 0;
  quint64 index = 0;  // the file's number on its volume
};
bool kindOf(HANDLE handle, Kind& kind);

// The name of the open folder's save lock for this process's user: a mutex in the
// session's namespace. Empty, with the last error set, when it cannot be had.
std::wstring folderLockName(const Descriptor& folder);

// Reads or writes at `offset` without regard to the handle's position; false with errno set.
bool readAt(HANDLE handle, qint64 offset, char* data, DWORD size, DWORD& got);
bool writeAll(HANDLE handle, const char* data, qint64 size);

}  // namespace tavrelo::win32
