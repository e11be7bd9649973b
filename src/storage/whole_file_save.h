#pragma once
// Replacing a file's contents so that a crash, a full disk, a size limit or a power cut
// never leaves it half written: the new contents go to a temporary file beside it, are
// flushed to disk and renamed over it in one step, and the folder is flushed after. A
// folder that cannot be flushed leaves the save done, with a warning on standard error.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "folder_lock.h"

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

// Bytes [from, to) of an open file; fewer when it has shrunk meanwhile.
struct FileStretch {
  int fd = -1;  // none: nothing
  qint64 from = 0;
  qint64 to = 0;
};

// Replaces `name` in the folder `locked` holds (the name itself, never a link's target)
// by `head` followed by `rest`, copied a piece at a time so that it is never held in
// memory whole. On POSIX systems the new file is the player's alone (0600); on Windows
// it takes the rights its folder passes on. The game's temporary files of that name are removed
// first while the lock is held: no other copy is saving then, so each is one a killed save left,
// and a folder never holds more than one. Windows replaces no file this program holds open: there
// `letGo` is called once the new file is flushed, for the caller to close its handles of the old.
// Where Windows cannot replace a file another program holds open (before Windows 10,
// or off NTFS), `head` is written over the file's start in place instead, so `rest`
// must then be the file's own bytes past `head`, as in every save of the ranking file.
WholeFileSave saveWholeFile(const FolderLock& locked, const QByteArray& name,
                            const QByteArray& head, FileStretch rest = {},
                            const std::function<void()>& letGo = {});

// Whether `entry` is one of the temporary files saving `name` makes.
bool isTemporaryOf(const QByteArray& entry, const QByteArray& name);

// A write past the process's file-size limit then fails like any other write
// instead of ending the program with SIGXFSZ. Leaves a handler someone installed.
// Every save calls it first.
void ignoreFileSizeSignal();

}  // namespace tavrelo
