/*
 * Sets busy_ together with the text, so a caller can tell waiting in vain from a refusal.
 */
#include "folder_lock.h"

#include <QCoreApplication>

namespace tavrelo {

QString FolderLock::busyReason() {
  busy_ = true;
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "ほかに起動しているゲームが保存を終えません。");
}

}  // namespace tavrelo
