#pragma once
// Replacing a file's contents so that a crash, a full disk or a size limit never
// leaves it half written: the new contents go to a temporary file beside it, are
// flushed to disk and renamed over it in one step.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace tavrelo {

struct WholeFileSave {
  enum class Outcome {
    Saved,
    NoTemporaryFile,  // nothing could be created beside the file; it is untouched
    Failed,           // the file is untouched
  };
  Outcome outcome;
  QString reason;  // empty when saved
};

// Replaces the regular file `path` (a symlink's target, never the link) by `head`
// followed by what `rest` holds from byte `from` to its end. The rest is copied a
// piece at a time, so a file of any size is never held in memory whole.
WholeFileSave saveWholeFile(const QString& path, const QByteArray& head, QIODevice* rest = nullptr,
                            qint64 from = 0);

// A write past the process's file-size limit then fails like any other write
// instead of ending the program with SIGXFSZ. Leaves a handler someone installed.
// Every save calls it first.
void ignoreFileSizeSignal();

}  // namespace tavrelo
