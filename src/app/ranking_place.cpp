#include "ranking_place.h"

#include <QDir>
#include <QFileInfo>

#include "ranking_file.h"

namespace tavrelo {

namespace {

bool canKeepRankingIn(const QString& directory) {
  const QFileInfo place(directory);
  if (!place.isDir() || !place.isWritable()) return false;
  const QFileInfo file(RankingFile::pathIn(directory));
  return !file.exists() || file.isWritable();
}

}  // namespace

QString rankingDirectory(const QString& programDirectory, const QString& perUserDirectory) {
  if (canKeepRankingIn(programDirectory)) return programDirectory;
  // A failure here shows when the file is opened, as for any other place.
  QDir().mkpath(perUserDirectory);
  return perUserDirectory;
}

}  // namespace tavrelo
