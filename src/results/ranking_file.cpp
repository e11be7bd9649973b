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

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : path_(pathIn(directory)), file_(path_), buffer_(buffer) {}

bool RankingFile::yomikomi(RankingList& list) {
  if (!file_.open(kReadWrite)) {
    error_ = file_.errorString();
    // Reading alone only for a regular file: opening a FIFO for reading would wait
    // for a writer.
    if (!QFileInfo(path_).isFile() || !file_.open(QIODevice::ReadOnly)) return false;
  }
  readList(file_, buffer_, list);
  return true;
}

bool RankingFile::kakikomi(const RankingList& list) {
  if (!isOpen()) return fail(error_);
  QByteArray records = contents().left(kListBytes);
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
  if (file_.isSequential() || !QFileInfo(target).isFile())
    return fail(QStringLiteral("レコードの位置を指定できないファイルです"));

  const WholeFileSave saved = saveWholeFile(target, records + contents().mid(kListBytes));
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
    case WholeFileSave::Outcome::Failed:
      break;
  }
  return fail(saved.reason);
}

bool RankingFile::fail(const QString& reason) {
  error_ = reason;
  return false;
}

QByteArray RankingFile::contents() {
  if (file_.isSequential() || !file_.seek(0)) return {};
  return file_.readAll();
}

}  // namespace tavrelo
