#pragma once
// Folders the game may keep its file in, and reaching a file in one without following a
// link that another user could have put on the way. A folder is trusted when nobody but
// this user (or root) can change what it holds. Everything after the check is done
// relative to the open folder, so a folder renamed or swapped meanwhile is never used.

#include <QByteArray>
#include <QString>
#include <optional>

#include "descriptor.h"

namespace tavrelo {

// A folder is trusted when it is owned by this user or by root and writable by neither
// its group nor others; on POSIX systems a group that holds this user alone (a
// user-private group, accounts.h) may write it.
struct OpenFolder {
  Descriptor fd;     // none on failure
  bool own = false;  // owned by this very user (root when the user is root)
  QString reason;    // why it failed
};
// What to do with a folder on the way that does not exist.
enum class Missing { Fail, Make };

// Reaches the folder `path` from the root (a relative path from the current folder)
// one component at a time, each opened from the one before and never reopened by name:
// every folder on the way must be one nobody else can swap an entry of (trusted, or
// sticky like the system's temporary folder and owned by this user or root), a link on
// the way is followed only out of a trusted folder, and the last folder must be
// trusted. With Missing::Make, folders missing on the way are made, private to this
// user, but never through a link.
OpenFolder openTrustedFolder(const QString& path, Missing missing = Missing::Fail);

// Where a name leads: the folder and name of something that is not a link.
struct Reached {
  Descriptor folder;  // none on failure
  QByteArray name;
  bool exists = false;   // false: the name itself is free in the first folder
  bool regular = false;  // what was reached is a regular file
  QString reason;        // why it failed
};
// Follows `name` in the trusted `folder` through links, each read from a trusted folder
// and leading into one, at most a few deep. A dangling link fails: nothing is ever
// made through one.
Reached follow(Descriptor folder, const QByteArray& name);
// Why a folder is not trusted.
QString untrustedFolderReason();

// Both: `name` in the trusted folder `directory`.
Reached reach(const QString& directory, const QByteArray& name);

// This user may make and remove entries in `folder`.
bool mayChangeEntries(const Descriptor& folder);
// This user may write the file `name` in `folder`.
bool mayWrite(const Descriptor& folder, const QByteArray& name);
// Anything at all stands at `name` in `folder`, a link leading nowhere included.
bool nameTaken(const Descriptor& folder, const QByteArray& name);

// A regular file opened for reading, never through a link, and its size.
struct Source {
  Descriptor fd;
  qint64 size = 0;
};
// `name` in `folder` when it is a regular file of at most `largest` bytes.
std::optional<Source> openSource(const Descriptor& folder, const QByteArray& name, qint64 largest);

}  // namespace tavrelo
