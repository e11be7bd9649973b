#include "ranking_file.h"

#include <QDir>

namespace tavrelo {

QString RankingFile::pathIn(const QString& directory) {
  const bool endsWithSeparator = directory.endsWith(QDir::separator()) || directory.endsWith(u'/');
  return endsWithSeparator ? directory + kFileName : directory + QDir::separator() + kFileName;
}

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : file_(pathIn(directory)), buffer_(buffer) {}

bool RankingFile::yomikomi(RankingList& list) {
  // Unbuffered, so that every record write reaches the system and fails on its own.
  if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    error_ = file_.errorString();
    return false;
  }
  readList(file_, buffer_, list);
  return true;
}

bool RankingFile::kakikomi(const RankingList& list) {
  if (!isOpen()) return finish({kRecordCount, error_});
  return finish(writeList(file_, buffer_, list));
}

bool RankingFile::shokika() {
  if (!isOpen()) return finish({kRecordCount, error_});
  return finish(writeBlank(file_, buffer_));
}

void RankingFile::close() { file_.close(); }

bool RankingFile::finish(const WriteResult& result) {
  if (!result.ok()) error_ = result.reason;
  return result.ok();
}

}  // namespace tavrelo
