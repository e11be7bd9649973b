#include <QCoreApplication>

#include "folder_lock.h"
#include "win32_files.h"

namespace tavrelo {

namespace {

// One name for the folder however it was reached: its volume and its number there.
std::wstring lockName(const win32::Kind& folder) {
  return QStringLiteral("Local\\Tavrelo-save-%1-%2")
      .arg(folder.volume, 8, 16, QLatin1Char('0'))
      .arg(folder.index, 16, 16, QLatin1Char('0'))
      .toStdWString();
}

}  // namespace

// Windows locks no range of a folder, and a lock file would be one more file in the
// player's folder: the folder's lock is a mutex named after the folder itself. The
// system hands a mutex whose holder was killed to the next waiter.
FolderLock::FolderLock(const Descriptor& folder, std::chrono::milliseconds patience)
    : folder_(folder) {
  win32::Kind kind;
  if (!win32::kindOf(win32::handleOf(folder), kind)) {
    reason_ = systemReason(errno);
    return;
  }
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, lockName(kind).c_str());
  if (!mutex) {
    reason_ = systemReason(win32::errnoFromLastError());
    return;
  }
  const DWORD waited = ::WaitForSingleObject(mutex, DWORD(patience.count()));
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    mutex_ = mutex;
    taken_ = held_ = true;
    return;
  }
  reason_ = waited == WAIT_TIMEOUT ? busyReason() : systemReason(win32::errnoFromLastError());
  ::CloseHandle(mutex);
}

FolderLock::~FolderLock() {
  if (!mutex_) return;
  ::ReleaseMutex(mutex_);
  ::CloseHandle(mutex_);
}

}  // namespace tavrelo
