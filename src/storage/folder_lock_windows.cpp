#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <memory>

#include "folder_lock.h"
#include "win32_files.h"

namespace tavrelo {

namespace {

using namespace win32;

struct LocalFree {
  void operator()(void* memory) const { ::LocalFree(memory); }
};

std::wstring sidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!::ConvertSidToStringSidW(sid, &text)) return {};
  const std::unique_ptr<void, LocalFree> freed(text);
  return text;
}

// The mutex, owned by the player and open to nobody else; an existing one of that name
// only when the player owns it. Another account in the same session can make the name
// first (with no access list at all, say): that one is not used. Null with `squatted`
// set then; null alone on any other failure, with errno set.
HANDLE playersMutex(PSID player, const std::wstring& name, bool& squatted) {
  squatted = false;
  const std::wstring sid = sidText(player);
  const std::wstring descriptor = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
  void* security = nullptr;
  if (sid.empty() || !::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                         descriptor.c_str(), SDDL_REVISION_1, &security, nullptr)) {
    errnoFromLastError();
    return nullptr;
  }
  const std::unique_ptr<void, LocalFree> freed(security);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
  const HANDLE mutex = ::CreateMutexW(&attributes, FALSE, name.c_str());
  if (!mutex) {
    // The name is taken by an object the player may not open: not the player's.
    squatted = ::GetLastError() == ERROR_ACCESS_DENIED;
    errnoFromLastError();
    return nullptr;
  }
  if (::GetLastError() != ERROR_ALREADY_EXISTS) return mutex;
  PSID owner = nullptr;
  void* existing = nullptr;
  const DWORD asked = ::GetSecurityInfo(mutex, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                        nullptr, nullptr, nullptr, &existing);
  const std::unique_ptr<void, LocalFree> freedExisting(existing);
  if (asked == ERROR_SUCCESS && owner && ::EqualSid(owner, player)) return mutex;
  ::CloseHandle(mutex);
  squatted = true;
  return nullptr;
}

}  // namespace

namespace win32 {

// One name for the folder however it was reached: its volume and its number there,
// after the player's SID, so that another account's copies never share it.
std::wstring folderLockName(const Descriptor& folder) {
  Kind kind;
  const std::unique_ptr<char[]> user = tokenUser();
  if (!user || !kindOf(handleOf(folder), kind)) return {};
  return QStringLiteral("Local\\Tavrelo-save-%1-%2-%3")
      .arg(QString::fromStdWString(sidText(sidOf(user))))
      .arg(kind.volume, 8, 16, QLatin1Char('0'))
      .arg(kind.index, 16, 16, QLatin1Char('0'))
      .toStdWString();
}

}  // namespace win32

// Windows locks no range of a folder, and a lock file would be one more file in the
// player's folder: the folder's lock is a mutex named after the player and the folder.
// The system hands a mutex whose holder was killed to the next waiter.
FolderLock::FolderLock(const Descriptor& folder, std::chrono::milliseconds patience)
    : folder_(folder) {
  const std::unique_ptr<char[]> user = tokenUser();
  const std::wstring name = folderLockName(folder);
  if (!user || name.empty()) {
    reason_ = systemReason(win32::errnoFromLastError());
    return;
  }
  bool squatted = false;
  const HANDLE mutex = playersMutex(sidOf(user), name, squatted);
  if (squatted) {
    // Another account holds the name to make every save fail. The saves go on, as on a
    // file system without locks: only two of the player's own copies saving within the
    // same moment could then lose one of the two records.
    std::fprintf(stderr,
                 "tavrelo: another account holds the name of the save lock; saving "
                 "without it\n");
    taken_ = true;
    return;
  }
  if (!mutex) {
    reason_ = systemReason(errno);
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
