#include "folder_lock.h"

#include <QCoreApplication>

namespace tavrelo {

QString FolderLock::busyReason() {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "ほかに起動しているゲームが保存を終えません。");
}

}  // namespace tavrelo
