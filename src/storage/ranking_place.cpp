#include "ranking_place.h"

#include <errno.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "folder_lock.h"
#include "trusted_folder.h"
#include "whole_file_save.h"

namespace tavrelo {

namespace {

QByteArray fileName() { return QFile::encodeName(kRankingFileName); }

// The program's folder when it may hold the best times at all: not an installed copy's,
// the player's own (root's for root), and nobody else may change what it holds.
Descriptor ownProgramFolder(const QString& directory) {
  if (QFileInfo::exists(installMark(directory)) || inSystemProgramFolder(directory)) return {};
  OpenFolder folder = openTrustedFolder(directory);
  return folder.own ? std::move(folder.fd) : Descriptor();
}

// The player may write in the program's folder, and make the ranking file there or
// write the one there.
bool canKeepRankingBeside(const QString& programDirectory) {
  Descriptor folder = ownProgramFolder(programDirectory);
  if (!folder || !mayChangeEntries(folder)) return false;
  const Reached reached = follow(std::move(folder), fileName());
  return reached.folder && (!reached.exists || mayWrite(reached.folder, reached.name));
}

// The first time the player's own place is used, it starts from the best times beside
// the program, so they stay in view and new ones join them. The file there is only
// read, and only from a folder that could hold the best times itself (the player's own,
// not an installed copy's): nobody else can have put it there, and a file an older
// version left beside an installed copy is not handed to every new player.
void seedFrom(const QString& programDirectory, const Descriptor& perUser) {
  // Under the lock, so that a copy starting meanwhile neither copies too nor overwrites
  // a list another copy has begun.
  const FolderLock locked(perUser, kSavePatience);
  if (!locked || nameTaken(perUser, fileName())) return;
  const Descriptor beside = ownProgramFolder(programDirectory);
  if (!beside) return;
  const std::optional<Source> source = openSource(beside, fileName(), kLargestRankingFile);
  // A failure leaves no file, and the list starts empty as it would have.
  if (source) saveWholeFile(locked, fileName(), {}, {source->fd.get(), 0, source->size});
}

RankingPlace perUserPlace(const QString& programDirectory, const QString& perUserDirectory) {
  if (perUserDirectory.isEmpty())
    return {{},
            QCoreApplication::translate("tavrelo::RankingFile", "ホームフォルダがわかりません。")};
  // Root given another user's home finds folders of that user's on the way, and
  // neither makes nor uses any there.
  const OpenFolder folder = openTrustedFolder(perUserDirectory, Missing::Make);
  if (!folder.fd) return {perUserDirectory, folder.reason};
  if (!mayChangeEntries(folder.fd)) return {perUserDirectory, systemReason(errno)};
  seedFrom(programDirectory, folder.fd);
  return {perUserDirectory, {}};
}

}  // namespace

QString installMark(const QString& programDirectory) {
  return QDir::cleanPath(programDirectory + u'/' + QStringLiteral(TAVRELO_INSTALL_MARK));
}

RankingPlace rankingPlace(const QString& programDirectory, const QString& perUserDirectory) {
  if (canKeepRankingBeside(programDirectory)) return {programDirectory, {}};
  return perUserPlace(programDirectory, perUserDirectory);
}

}  // namespace tavrelo
