#include "ranking_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ranking_file.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

bool canKeepRankingIn(const QString& directory) {
  const QFileInfo place(directory);
  if (!place.isDir() || !place.isWritable()) return false;
  const QFileInfo file(RankingFile::pathIn(directory));
  return !file.exists() || file.isWritable();
}

// The first time the player's own place is used, it starts from the best times beside
// the program, so they stay in view and new ones join them. The file there is only
// read; the copy appears whole or not at all.
void seedFrom(const QString& programDirectory, const QString& perUserDirectory) {
  const QString perUserFile = RankingFile::pathIn(perUserDirectory);
  const QFileInfo present(perUserFile);
  if (present.exists() || present.isSymLink()) return;
  QFile beside(RankingFile::pathIn(programDirectory));
  if (!RankingFile::isRegularFile(beside.fileName()) || !beside.open(QIODevice::ReadOnly)) return;
  // A failure leaves no file, and the list starts empty as it would have.
  saveWholeFile(perUserFile, {}, &beside);
}

}  // namespace

QString rankingDirectory(const QString& programDirectory, const QString& perUserDirectory) {
  if (canKeepRankingIn(programDirectory)) return programDirectory;
  // A failure here shows when the file is opened, as for any other place.
  QDir().mkpath(perUserDirectory);
  seedFrom(programDirectory, perUserDirectory);
  return perUserDirectory;
}

}  // namespace tavrelo
