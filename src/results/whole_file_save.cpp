#include "whole_file_save.h"

#include <signal.h>

#include <QSaveFile>
#include <array>
#include <optional>

namespace tavrelo {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

// Copies `from` from its current position to its end; the reason of the first failure,
// or none.
std::optional<QString> copyRest(QIODevice& from, QIODevice& to) {
  std::array<char, kChunkBytes> chunk;
  for (;;) {
    const qint64 got = from.read(chunk.data(), kChunkBytes);
    if (got < 0) return from.errorString();
    if (got == 0) return std::nullopt;
    if (to.write(chunk.data(), got) != got) return to.errorString();
  }
}

}  // namespace

// By default this signal ends the process when a write passes the file size limit; ignored, it
// lets the write fail with an errno. A handler already set is kept.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
  }
}

WholeFileSave saveWholeFile(const QString& path, const QByteArray& head, QIODevice* rest,
                            qint64 from) {
  ignoreFileSizeSignal();
  QSaveFile file(path);
  // Unbuffered: a buffered QSaveFile writes its buffer only while committing, and
  // Qt 6.4 then renames the temporary file over the old one even when that write
  // failed, leaving a torn file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return {WholeFileSave::Outcome::NoTemporaryFile, file.errorString()};
  std::optional<QString> failure;
  if (file.write(head) != head.size())
    failure = file.errorString();
  else if (rest && !rest->seek(from))
    failure = rest->errorString();
  else if (rest)
    failure = copyRest(*rest, file);
  if (failure) {
    file.cancelWriting();
    return {WholeFileSave::Outcome::Failed, *failure};
  }
  // Flushes to disk and renames; on failure the temporary file is removed.
  if (!file.commit()) return {WholeFileSave::Outcome::Failed, file.errorString()};
  return {WholeFileSave::Outcome::Saved, {}};
}

}  // namespace tavrelo
