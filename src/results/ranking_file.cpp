#include "ranking_file.h"

#include <QDir>
#include <QFileInfo>

#include "whole_file_save.h"

namespace tavrelo {

namespace {

constexpr qsizetype kListBytes = qsizetype{kRecordCount} * kRecordBytes;
// Unbuffered, so that a write reaches the system at once and fails there.
constexpr QIODevice::OpenMode kReadWrite = QIODevice::ReadWrite | QIODevice::Unbuffered;

}  // namespace

QString RankingFile::pathIn(const QString& directory) {
  const bool endsWithSeparator = directory.endsWith(QDir::separator()) || directory.endsWith(u'/');
  return endsWithSeparator ? directory + kFileName : directory + QDir::separator() + kFileName;
}

bool RankingFile::isRegularFile(const QString& path) {
  // Opening a FIFO for reading would wait for a writer, and a device holds no records.
  return QFileInfo(path).isFile();
}

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : path_(pathIn(directory)), file_(path_), buffer_(buffer) {}

bool RankingFile::yomikomi(RankingList& list) {
  if (!file_.open(kReadWrite)) {
    error_ = file_.errorString();
    // Reading alone, only for a regular file.
    if (!isRegularFile(path_) || !file_.open(QIODevice::ReadOnly)) return false;
  }
  readList(file_, buffer_, list);
  return true;
}

bool RankingFile::kakikomi(const RankingList& list) {
  if (!isOpen()) return fail(error_);
  // A record that cannot be made keeps the bytes the file holds there.
  QByteArray records = storedRecords();
  const WriteResult made = writeList(records, buffer_, list);
  return save(records) && (made.ok() || fail(made.reason));
}

bool RankingFile::shokika() {
  if (!isOpen()) return fail(error_);
  QByteArray records;
  writeBlank(records, buffer_);
  return save(records);
}

void RankingFile::close() { file_.close(); }

bool RankingFile::save(const QByteArray& records) {
  if (!file_.isWritable()) return fail(error_);
  const QString target = QFileInfo(path_).canonicalFilePath();
  if (file_.isSequential() || !isRegularFile(target))
    return fail(QStringLiteral("レコードの位置を指定できないファイルです"));

  // The bytes past the records stay as they are, however many there are.
  const WholeFileSave saved = saveWholeFile(target, records, &file_, kListBytes);
  switch (saved.outcome) {
    case WholeFileSave::Outcome::Saved:
      // The name now stands for the new file; hold that one open.
      file_.close();
      if (!file_.open(kReadWrite)) error_ = file_.errorString();
      return true;
    case WholeFileSave::Outcome::NoTemporaryFile:
      // Nothing can be made beside the file, but the file itself can be written:
      // the records in place, in one write, and the bytes past them untouched.
      if (file_.seek(0) && file_.write(records) == records.size()) return true;
      return fail(file_.errorString());
    case WholeFileSave::Outcome::Failed: break;
  }
  return fail(saved.reason);
}

bool RankingFile::fail(const QString& reason) {
  error_ = reason;
  return false;
}

QByteArray RankingFile::storedRecords() {
  if (file_.isSequential() || !file_.seek(0)) return {};
  return file_.read(kListBytes);
}

}  // namespace tavrelo
