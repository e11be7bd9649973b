#include <errno.h>

#include <QFile>
#include <array>
#include <cstring>
#include <vector>

#include "file_in_folder.h"
#include "temporary_names.h"
#include "whole_file_save.h"
#include "win32_files.h"

namespace tavrelo {

using namespace win32;

namespace {

// Windows 10's class of renames that take flags; MinGW's headers name it only for a
// _WIN32_WINNT no system has.
constexpr auto kFileRenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);

// What a killed save left: saves make these only while they hold the folder's lock.
void removeTemporariesOf(const Descriptor& folder, const QByteArray& name) {
  WIN32_FIND_DATAW entry{};
  const HANDLE entries = ::FindFirstFileW(pathIn(folder, name + ".new-*").c_str(), &entry);
  if (entries == INVALID_HANDLE_VALUE) return;
  do {
    const QByteArray found = QFile::encodeName(QString::fromWCharArray(entry.cFileName));
    if (isTemporaryOf(found, name)) ::DeleteFileW(pathIn(folder, found).c_str());
  } while (::FindNextFileW(entries, &entry));
  ::FindClose(entries);
}

bool copyStretch(const FileStretch& rest, HANDLE to) {
  std::array<char, kChunkBytes> chunk;
  const HANDLE from = handleOf(rest.fd);
  for (qint64 at = rest.from; at < rest.to;) {
    DWORD got = 0;
    if (!readAt(from, at, chunk.data(), DWORD(qMin(kChunkBytes, rest.to - at)), got)) return false;
    if (got == 0) return true;
    if (!writeAll(to, chunk.data(), got)) return false;
    at += got;
  }
  return true;
}

// Renames the open file to `name` in `folder` over what stands there, even a file
// another copy holds open; Windows 10 and later on NTFS.
bool replaceByHandle(HANDLE file, const Descriptor& folder, const QByteArray& name) {
  const std::wstring target = QFile::decodeName(name).toStdWString();
  const DWORD bytes = DWORD(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  std::vector<char> buffer(bytes, '\0');
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  rename->RootDirectory = handleOf(folder);
  rename->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
  std::memcpy(rename->FileName, target.data(), rename->FileNameLength);
  return ::SetFileInformationByHandle(file, kFileRenameInfoEx, rename, bytes) &&
         ::FlushFileBuffers(file);
}

// Older systems and other file systems: replaced by name, written through. Windows
// refuses that while another copy of the game holds the old file open (ReplaceFileW
// would leave a moment without the name, or a renamed copy of the old file, behind):
// then the new start is written over the old file's in one write and flushed, the bytes
// past it, the file's own tail, staying as they are.
bool replaceByName(const std::wstring& temporary, const std::wstring& target,
                   const QByteArray& head) {
  if (::MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const DWORD refused = ::GetLastError();
  if (refused != ERROR_ACCESS_DENIED && refused != ERROR_SHARING_VIOLATION)
    return errnoFromLastError() == 0;
  const Descriptor held = openPath(target, GENERIC_WRITE, OPEN_EXISTING);
  if (!held) return false;
  ::DeleteFileW(temporary.c_str());
  return writeStartInPlace(held.get(), head);
}

}  // namespace

// Windows sends no signal for a file too large.
void ignoreFileSizeSignal() {}

// A file there has no mode: the new file takes the rights its folder passes on, as
// the one it replaces did.
WholeFileSave saveWholeFile(const FolderLock& locked, const QByteArray& name,
                            const QByteArray& head, FileStretch rest,
                            const std::function<void()>& letGo) {
  const Descriptor& folder = locked.folder();
  if (locked.held()) removeTemporariesOf(folder, name);
  QByteArray temporary;
  Descriptor file;
  do {
    temporary = temporaryName(name);
    file = openPath(pathIn(folder, temporary), GENERIC_WRITE | DELETE, CREATE_NEW);
  } while (!file && errno == EEXIST);
  if (!file) return {WholeFileSave::Outcome::NoTemporaryFile, systemReason(errno)};

  const std::wstring temporaryPath = pathIn(folder, temporary);
  const HANDLE handle = handleOf(file);
  bool done = writeAll(handle, head.constData(), head.size()) &&
              (rest.fd < 0 || copyStretch(rest, handle)) &&
              (::FlushFileBuffers(handle) || errnoFromLastError() == 0);
  if (done && letGo) letGo();
  if (done && !replaceByHandle(handle, folder, name)) {
    file.reset();
    done = replaceByName(temporaryPath, pathIn(folder, name), head);
  }
  if (!done) {
    const int error = errno;
    file.reset();
    ::DeleteFileW(temporaryPath.c_str());
    return {WholeFileSave::Outcome::Failed, systemReason(error)};
  }
  return {WholeFileSave::Outcome::Saved, {}};
}

}  // namespace tavrelo
