// The records in the file zevko.rnk in a folder, on Linux and Windows.
#include <errno.h>

#include <QCoreApplication>
#include <QFile>
#include <memory>

#include "file_in_folder.h"
#include "folder_lock.h"
#include "lock_wait.h"
#include "ranking_file.h"
#include "trusted_folder.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

constexpr qsizetype kListBytes = qsizetype{kRecordCount} * kRecordBytes;
// Unbuffered, so that a write reaches the system at once and fails there.
constexpr QIODevice::OpenMode kReadWrite = QIODevice::ReadWrite | QIODevice::Unbuffered;

QString tooLargeReason(qint64 size) {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "大きすぎるファイルです（%1 バイト）。")
      .arg(size);
}

}  // namespace

// The file, held open while the window is shown, and the folder it lies in.
struct RankingFile::Kept {
  explicit Kept(RankingFile& owner) : owner(owner) {}

  bool open();
  // Opens what `folder` and `name` stand for; false when it cannot be opened at all.
  bool openReached(bool create);
  // A save can be tried: open for writing, and a file records can be placed in.
  bool mayStore();
  bool replaceHolding(const FolderLock& locked, const std::function<void(QByteArray&)>& change);
  // The file as the name now stands for it, read while the lock is held.
  struct Current {
    Descriptor fd;  // none when the name stands for nothing now
    QByteArray records;
    qint64 size = 0;
  };
  std::optional<Current> current();
  // Replaces the file by `records` and the bytes of `rest` past them; `locked` held.
  // `restHeld` is closed with the file where the system needs it closed to replace it.
  bool save(const FolderLock& locked, const QByteArray& records, FileStretch rest,
            Descriptor* restHeld = nullptr);

  RankingFile& owner;
  Descriptor folder;  // where the file lies (a link's target folder), while open
  QByteArray name;    // its name there
  bool regular = false;
  QFile file;
  LockWait wait;
};

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : directory_(directory),
      path_(pathIn(directory)),
      buffer_(buffer),
      kept_(std::make_unique<Kept>(*this)) {}

RankingFile::~RankingFile() = default;

bool RankingFile::isOpen() const { return kept_->file.isOpen(); }
bool RankingFile::isReadOnly() const { return kept_->file.isOpen() && !kept_->file.isWritable(); }
bool RankingFile::canStore() const { return kept_->file.isWritable(); }
bool RankingFile::saving() const { return kept_->wait.waiting(); }

bool RankingFile::yomikomi(RankingList& list) {
  if (!kept_->open()) return false;
  readList(kept_->file, buffer_, list);
  return true;
}

bool RankingFile::Kept::open() {
  // Twice: another copy of the game may make the file between the look and the making.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Reached reached = reach(owner.directory_, QFile::encodeName(kFileName));
    if (!reached.folder) return owner.fail(reached.reason);
    folder = std::move(reached.folder);
    name = reached.name;
    if (openReached(!reached.exists)) return true;
    if (reached.exists || errno != EEXIST) return false;
  }
  return false;
}

bool RankingFile::Kept::openReached(bool create) {
  FileInFolder opened = openInFolder(folder, name, create);
  if (opened.error != 0) owner.error_ = systemReason(opened.error);
  if (!opened.fd) {
    errno = opened.error;
    return false;
  }
  regular = opened.regular;
  bool readOnly = !opened.writable;
  if (regular && opened.size > kLargestKept && !readOnly) {
    owner.error_ = tooLargeReason(opened.size);
    readOnly = true;
  }
  if (!file.open(opened.fd.get(), readOnly ? QIODevice::ReadOnly : kReadWrite,
                 QFileDevice::AutoCloseHandle))
    return owner.fail(file.errorString());
  opened.fd.release();
  return true;
}

void RankingFile::close() {
  kept_->wait.cancel();
  kept_->file.close();
  kept_->folder.reset();
}

bool RankingFile::Kept::mayStore() {
  if (!file.isWritable()) return owner.fail(owner.error_);
  if (!regular)
    return owner.fail(QCoreApplication::translate("tavrelo::RankingFile",
                                                  "レコードの位置を指定できないファイルです"));
  return true;
}

void RankingFile::replaceCurrent(std::function<void(QByteArray&)> change,
                                 std::function<void(bool)> done) {
  if (!kept_->mayStore()) return kept_->wait.later([done = std::move(done)] { done(false); });
  kept_->wait.start(kept_->folder, kSavePatience,
                    [this, change = std::move(change), done = std::move(done)](auto locked) {
                      const bool saved = kept_->replaceHolding(*locked, change);
                      // Let go before `done` shows a box another copy would wait behind.
                      locked.reset();
                      done(saved);
                    });
}

bool RankingFile::Kept::replaceHolding(const FolderLock& locked,
                                       const std::function<void(QByteArray&)>& change) {
  if (!locked) return owner.fail(locked.reason());
  std::optional<Current> now = current();
  if (!now) return false;
  change(now->records);
  return save(locked, now->records, {now->fd.get(), kListBytes, now->size}, &now->fd);
}

std::optional<RankingFile::Kept::Current> RankingFile::Kept::current() {
  Current now;
  FileInFolder opened = openInFolder(folder, name, false);
  // Gone meanwhile: the list starts empty, as from a new file.
  if (!opened.fd && opened.error == ENOENT) return now;
  if (!opened.writable || !opened.regular || opened.size > kLargestKept) {
    owner.fail(!opened.writable ? systemReason(opened.error)
               : opened.regular ? tooLargeReason(opened.size)
                                : systemReason(EINVAL));
    return std::nullopt;
  }
  std::optional<QByteArray> records = readStart(opened.fd.get(), kListBytes);
  if (!records) {
    owner.fail(systemReason(errno));
    return std::nullopt;
  }
  now.fd = std::move(opened.fd);
  now.records = *records;
  now.size = opened.size;
  return now;
}

bool RankingFile::Kept::save(const FolderLock& locked, const QByteArray& records, FileStretch rest,
                             Descriptor* restHeld) {
  const WholeFileSave saved = saveWholeFile(locked, name, records, rest, [&] {
    file.close();
    if (restHeld) restHeld->reset();
  });
  switch (saved.outcome) {
    case WholeFileSave::Outcome::Saved: {
      // The name now stands for the new file; hold that one open.
      // A failure shows at the next save.
      file.close();
      openReached(false);
      return true;
    }
    case WholeFileSave::Outcome::NoTemporaryFile:
      // Nothing can be made beside the file, but the file itself can be written:
      // the records in place, in one write, and the bytes past them untouched.
      if (rest.fd < 0) return owner.fail(saved.reason);
      return writeStartInPlace(rest.fd, records) || owner.fail(systemReason(errno));
    case WholeFileSave::Outcome::Failed:
      // Let go for a replacement that failed: the old file, as it still is, is held again.
      if (!file.isOpen()) openReached(false);
      break;
  }
  return owner.fail(saved.reason);
}

}  // namespace tavrelo
