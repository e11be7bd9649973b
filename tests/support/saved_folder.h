#pragma once
// What a folder the game saved in holds besides its own files: the folder's lock file,
// where the system keeps no runtime folder for the player (folder_lock.h). Told from
// what the test sees, not from what the program decided.

#include <QByteArray>
#include <QString>
#include <QStringList>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavrelo::testing {

inline const QString kFolderLockFile = QStringLiteral("tavrelo.lock");

inline bool locksLieInFolders() {
#ifdef _WIN32
  return false;
#else
  const QByteArray runtime = "/run/user/" + QByteArray::number(::getuid());
  struct stat st {};
  return !(::lstat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700);
#endif
}

// `names` and, where locks lie in the folders, the lock file, sorted as QDir lists them.
inline QStringList withLock(QStringList names) {
  if (locksLieInFolders()) names << kFolderLockFile;
  names.sort();
  return names;
}

// `entries` without the files a save leaves on purpose: `names` and the lock file.
inline QStringList leftoversOf(QStringList entries, const QStringList& names) {
  for (const QString& name : withLock(names)) entries.removeAll(name);
  return entries;
}

}  // namespace tavrelo::testing
