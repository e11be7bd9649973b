/*
 * Opens a trusted folder and follows a name inside it in one call; when the folder fails, its
 * reason is passed on and nothing is followed.
 */
#include "trusted_folder.h"

#include <QCoreApplication>

namespace tavrelo {

QString untrustedFolderReason() {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "他のユーザーも書き換えられるフォルダです。");
}

Reached reach(const QString& directory, const QByteArray& name) {
  OpenFolder folder = openTrustedFolder(directory);
  if (!folder.fd) {
    Reached failed;
    failed.reason = folder.reason;
    return failed;
  }
  return follow(std::move(folder.fd), name);
}

}  // namespace tavrelo
