#include "whole_file_save.h"

#include <signal.h>

#include <QSaveFile>

namespace tavrelo {

void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
  }
}

WholeFileSave saveWholeFile(const QString& path, const QByteArray& bytes) {
  ignoreFileSizeSignal();
  QSaveFile file(path);
  // Unbuffered: a buffered QSaveFile writes its buffer only while committing, and
  // Qt 6.4 then renames the temporary file over the old one even when that write
  // failed, leaving a torn file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {WholeFileSave::Outcome::NoTemporaryFile, file.errorString()};
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return {WholeFileSave::Outcome::Failed, reason};
  }
  // Flushes to disk and renames; on failure the temporary file is removed.
  if (!file.commit()) return {WholeFileSave::Outcome::Failed, file.errorString()};
  return {WholeFileSave::Outcome::Saved, {}};
}

}  // namespace tavrelo
