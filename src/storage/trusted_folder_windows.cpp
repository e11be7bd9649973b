// A folder is trusted on Windows when it is a folder itself (no junction or link),
// its owner is this user, the administrators or the system, and its access list lets
// nobody else add, remove or rename what it holds, nor change who may. The system
// follows links and junctions on the way to it, as only an administrator or the owner
// of a folder on the way can place them; nothing past the folder is ever followed.
#include <aclapi.h>
#include <errno.h>

#include <QDir>
#include <memory>

#include "trusted_folder.h"
#include "win32_files.h"

namespace tavrelo {

using namespace win32;

namespace {

// Rights over a folder that change what it holds or who may.
constexpr DWORD kChangingRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD |
                                  DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
constexpr DWORD kFolderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL;

struct LocalFree {
  void operator()(void* memory) const { ::LocalFree(memory); }
};

// The administrators and the system stand where root does on Linux.
bool isAdministration(PSID sid) {
  return ::IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
         ::IsWellKnownSid(sid, WinLocalSystemSid);
}

bool othersMayChange(PACL dacl, PSID user) {
  // No list at all lets everyone do everything.
  if (!dacl) return true;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    ACE_HEADER* ace = nullptr;
    if (!::GetAce(dacl, i, reinterpret_cast<void**>(&ace))) return true;
    if (ace->AceType != ACCESS_ALLOWED_ACE_TYPE || (ace->AceFlags & INHERIT_ONLY_ACE) != 0)
      continue;
    const auto* allowed = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
    const PSID sid = PSID(&allowed->SidStart);
    if ((allowed->Mask & kChangingRights) != 0 && !::EqualSid(sid, user) && !isAdministration(sid))
      return true;
  }
  return false;
}

// Whether the open folder is trusted, and whether it is this user's own.
struct Trust {
  bool trusted = false;
  bool own = false;
};
Trust trustOf(HANDLE folder) {
  const std::unique_ptr<char[]> user = tokenUser();
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR described = nullptr;
  if (!user || ::GetSecurityInfo(folder, SE_FILE_OBJECT,
                                 OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                 nullptr, &dacl, nullptr, &described) != ERROR_SUCCESS)
    return {};
  const std::unique_ptr<void, LocalFree> freed(described);
  Trust trust;
  trust.own = owner && ::EqualSid(owner, sidOf(user));
  trust.trusted =
      owner && (trust.own || isAdministration(owner)) && !othersMayChange(dacl, sidOf(user));
  return trust;
}

Descriptor openFolder(const std::wstring& path, DWORD access) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), access, kShareFolder, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) errnoFromLastError();
  return adopt(handle);
}

// Makes the folders of `path` that are missing, each inheriting its parent's rights.
void makeFolders(const QString& path) {
  const QStringList parts = QDir::cleanPath(QDir(path).absolutePath()).split(u'/');
  QString at;
  for (const QString& part : parts) {
    at += part + u'/';
    if (at.size() > 3)
      ::CreateDirectoryW(QDir::toNativeSeparators(at).toStdWString().c_str(), nullptr);
  }
}

Reached failure(const QString& reason) {
  Reached reached;
  reached.reason = reason;
  return reached;
}

bool lastErrorIsNotFound() {
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

OpenFolder openTrustedFolder(const QString& path, Missing missing) {
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  OpenFolder opened;
  Descriptor folder = openFolder(native, kFolderAccess);
  if (!folder && errno == ENOENT && missing == Missing::Make) {
    makeFolders(path);
    folder = openFolder(native, kFolderAccess);
  }
  Kind kind;
  if (!folder || !kindOf(handleOf(folder), kind)) {
    opened.reason = systemReason(errno);
    return opened;
  }
  if (!kind.folder || kind.reparsePoint) {
    opened.reason = systemReason(kind.folder ? EACCES : ENOTDIR);
    return opened;
  }
  const Trust trust = trustOf(handleOf(folder));
  if (!trust.trusted) {
    opened.reason = untrustedFolderReason();
    return opened;
  }
  opened.own = trust.own;
  opened.fd = std::move(folder);
  return opened;
}

// Links and junctions in the folder are never followed: one could lead anywhere.
Reached follow(Descriptor folder, const QByteArray& name) {
  const Descriptor entry = openPath(pathIn(folder, name), FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS);
  Kind kind;
  Reached reached;
  if (!entry) {
    if (errno != ENOENT) return failure(systemReason(errno));
  } else if (!kindOf(handleOf(entry), kind)) {
    return failure(systemReason(errno));
  } else if (kind.reparsePoint) {
    return failure(systemReason(EACCES));
  } else {
    reached.exists = true;
    reached.regular = kind.regular;
  }
  reached.folder = std::move(folder);
  reached.name = name;
  return reached;
}

bool mayChangeEntries(const Descriptor& folder) {
  return bool(openFolder(folderPath(folder), FILE_ADD_FILE | FILE_DELETE_CHILD));
}

bool mayWrite(const Descriptor& folder, const QByteArray& name) {
  return bool(openPath(pathIn(folder, name), FILE_WRITE_DATA, OPEN_EXISTING));
}

bool nameTaken(const Descriptor& folder, const QByteArray& name) {
  return ::GetFileAttributesW(pathIn(folder, name).c_str()) != INVALID_FILE_ATTRIBUTES ||
         !lastErrorIsNotFound();
}

std::optional<Source> openSource(const Descriptor& folder, const QByteArray& name, qint64 largest) {
  Source source{openPath(pathIn(folder, name), GENERIC_READ, OPEN_EXISTING), 0};
  Kind kind;
  if (!source.fd || !kindOf(handleOf(source.fd), kind) || !kind.regular || kind.size > largest)
    return std::nullopt;
  source.size = kind.size;
  return source;
}

}  // namespace tavrelo
