#pragma once
// What the system knows of users and groups, and where it keeps each user's private
// runtime folder: asked through this one seam, which tests replace (POSIX only).

#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <functional>
#include <optional>

namespace tavrelo {

struct Accounts {
  // The home folder the password database gives `uid`; empty when it gives none.
  std::function<QByteArray(uid_t)> homeOf;
  // The login name of `uid`; empty when there is none.
  std::function<QByteArray(uid_t)> nameOf;
  // The names the group `gid` lists as its members; none when there is no such group.
  std::function<std::optional<QByteArrayList>(gid_t)> membersOf;
  // The accounts whose primary group is `gid`.
  std::function<QList<uid_t>(gid_t)> primaryMembersOf;
  // The folder that holds each user's runtime folder, named by the user's number.
  QByteArray runtimeFolders;
};

// The system's own (the password and group databases, /run/user), unless a test put
// others in their place.
Accounts& accounts();

}  // namespace tavrelo
