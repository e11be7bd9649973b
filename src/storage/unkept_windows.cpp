// Temporary, for the Windows build only: the storage has no Windows side yet, so every
// folder and file is refused with one reason, and the game says at start and in the
// results window that it keeps no times. Nothing here pretends to have stored a time.
#include <QCoreApplication>
#include <utility>

#include "file_in_folder.h"
#include "folder_lock.h"
#include "trusted_folder.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

QString keepsNoTimes() {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "このWindows版は記録の保存にまだ対応していません。");
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  fd_ = other.release();
  return *this;
}

// No descriptor is ever opened here, so none is closed.
int Descriptor::release() { return std::exchange(fd_, -1); }
void Descriptor::reset() { fd_ = -1; }

QString systemReason(int error) { return qt_error_string(error); }

OpenFolder openTrustedFolder(const QString&, Missing) { return {{}, false, keepsNoTimes()}; }

Reached follow(Descriptor, const QByteArray&) {
  Reached refused;
  refused.reason = keepsNoTimes();
  return refused;
}

Reached reach(const QString&, const QByteArray& name) { return follow({}, name); }

bool mayChangeEntries(const Descriptor&) { return false; }
bool mayWrite(const Descriptor&, const QByteArray&) { return false; }
bool nameTaken(const Descriptor&, const QByteArray&) { return false; }
std::optional<Source> openSource(const Descriptor&, const QByteArray&, qint64) { return {}; }

FileInFolder openInFolder(const Descriptor&, const QByteArray&, bool) { return {}; }
std::optional<QByteArray> readStart(int, qint64) { return {}; }
bool writeStartInPlace(int, const QByteArray&) { return false; }

FolderLock::FolderLock(const Descriptor& folder, std::chrono::milliseconds)
    : folder_(folder), reason_(keepsNoTimes()) {}
FolderLock::~FolderLock() = default;

WholeFileSave saveWholeFile(const FolderLock&, const QByteArray&, const QByteArray&, FileStretch,
                            int) {
  return {WholeFileSave::Outcome::NoTemporaryFile, keepsNoTimes()};
}

void ignoreFileSizeSignal() {}

}  // namespace tavrelo
