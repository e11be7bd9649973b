#include "ranking_file.h"

#include <errno.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "file_in_folder.h"
#include "folder_lock.h"
#include "ranking_merge.h"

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

QString RankingFile::pathIn(const QString& directory) {
  const bool endsWithSeparator = directory.endsWith(QDir::separator()) || directory.endsWith(u'/');
  return endsWithSeparator ? directory + kFileName : directory + u'/' + kFileName;
}

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : directory_(directory), path_(pathIn(directory)), buffer_(buffer) {}

bool RankingFile::yomikomi(RankingList& list) {
  if (!open()) return false;
  readList(file_, buffer_, list);
  return true;
}

bool RankingFile::open() {
  // Twice: another copy of the game may make the file between the look and the making.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Reached reached = reach(directory_, QFile::encodeName(kFileName));
    if (!reached.folder) return fail(reached.reason);
    folder_ = std::move(reached.folder);
    name_ = reached.name;
    if (openReached(!reached.exists)) return true;
    if (reached.exists || errno != EEXIST) return false;
  }
  return false;
}

bool RankingFile::openReached(bool create) {
  FileInFolder opened = openInFolder(folder_, name_, create);
  if (opened.error != 0) error_ = systemReason(opened.error);
  if (!opened.fd) {
    errno = opened.error;
    return false;
  }
  regular_ = opened.regular;
  bool readOnly = !opened.writable;
  if (regular_ && opened.size > kLargestKept && !readOnly) {
    error_ = tooLargeReason(opened.size);
    readOnly = true;
  }
  if (!file_.open(opened.fd.get(), readOnly ? QIODevice::ReadOnly : kReadWrite,
                  QFileDevice::AutoCloseHandle))
    return fail(file_.errorString());
  opened.fd.release();
  return true;
}

void RankingFile::store(const std::optional<NewEntry>& entry, std::function<void(Stored)> done) {
  struct Outcome {
    bool placed = true;
    WriteResult made;
  };
  auto outcome = std::make_shared<Outcome>();
  auto change = [this, entry, outcome](QByteArray& records) {
    RankingList list;
    QBuffer device(&records);
    device.open(QIODevice::ReadOnly);
    readList(device, buffer_, list);
    if (entry) {
      const std::optional<int> k = listPlace(list, entry->category, entry->time);
      outcome->placed = k.has_value();
      if (k) {
        placeInList(list, *k, entry->time);
        list.rnkname[*k] = entry->name;
      }
    }
    outcome->made = writeList(records, buffer_, list);
  };
  replaceCurrent(change, [this, outcome, done = std::move(done)](bool saved) {
    if (!saved || (!outcome->made.ok() && !fail(outcome->made.reason))) return done(Stored::Failed);
    done(outcome->placed ? Stored::Saved : Stored::PushedOut);
  });
}

void RankingFile::shokika(std::function<void(bool)> done) {
  replaceCurrent([this](QByteArray& records) { writeBlank(records, buffer_); }, std::move(done));
}

void RankingFile::close() {
  wait_.cancel();
  file_.close();
  folder_.reset();
}

bool RankingFile::mayStore() {
  if (!file_.isWritable()) return fail(error_);
  if (!regular_)
    return fail(QCoreApplication::translate("tavrelo::RankingFile",
                                            "レコードの位置を指定できないファイルです"));
  return true;
}

void RankingFile::replaceCurrent(std::function<void(QByteArray&)> change,
                                 std::function<void(bool)> done) {
  if (!mayStore()) return wait_.later([done = std::move(done)] { done(false); });
  wait_.start(folder_, kSavePatience,
              [this, change = std::move(change), done = std::move(done)](auto locked) {
                const bool saved = replaceHolding(*locked, change);
                // Let go before `done` shows a box another copy would wait behind.
                locked.reset();
                done(saved);
              });
}

bool RankingFile::replaceHolding(const FolderLock& locked,
                                 const std::function<void(QByteArray&)>& change) {
  if (!locked) return fail(locked.reason());
  std::optional<Current> now = current();
  if (!now) return false;
  change(now->records);
  return save(locked, now->records, {now->fd.get(), kListBytes, now->size}, &now->fd);
}

std::optional<RankingFile::Current> RankingFile::current() {
  Current now;
  FileInFolder opened = openInFolder(folder_, name_, false);
  // Gone meanwhile: the list starts empty, as from a new file.
  if (!opened.fd && opened.error == ENOENT) return now;
  if (!opened.writable || !opened.regular || opened.size > kLargestKept) {
    fail(!opened.writable ? systemReason(opened.error)
         : opened.regular ? tooLargeReason(opened.size)
                          : systemReason(EINVAL));
    return std::nullopt;
  }
  std::optional<QByteArray> records = readStart(opened.fd.get(), kListBytes);
  if (!records) {
    fail(systemReason(errno));
    return std::nullopt;
  }
  now.fd = std::move(opened.fd);
  now.records = *records;
  now.size = opened.size;
  return now;
}

bool RankingFile::save(const FolderLock& locked, const QByteArray& records, FileStretch rest,
                       Descriptor* restHeld) {
  const WholeFileSave saved = saveWholeFile(locked, name_, records, rest, -1, [&] {
    file_.close();
    if (restHeld) restHeld->reset();
  });
  switch (saved.outcome) {
    case WholeFileSave::Outcome::Saved: {
      // The name now stands for the new file; hold that one open.
      // A failure shows at the next save.
      file_.close();
      openReached(false);
      return true;
    }
    case WholeFileSave::Outcome::NoTemporaryFile:
      // Nothing can be made beside the file, but the file itself can be written:
      // the records in place, in one write, and the bytes past them untouched.
      if (rest.fd < 0) return fail(saved.reason);
      return writeStartInPlace(rest.fd, records) || fail(systemReason(errno));
    case WholeFileSave::Outcome::Failed:
      // Let go for a replacement that failed: the old file, as it still is, is held again.
      if (!file_.isOpen()) openReached(false);
      break;
  }
  return fail(saved.reason);
}

bool RankingFile::fail(const QString& reason) {
  error_ = reason;
  return false;
}

}  // namespace tavrelo
