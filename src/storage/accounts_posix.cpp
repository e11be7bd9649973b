/*
 * Answers questions about users and groups from the system's databases. homeOf, nameOf and
 * membersOf go through lookUp with a buffer of their own and copy out what they return before it
 * goes. primaryMembersOf scans all users instead and keeps each group's answer. accounts() hands
 * these out as replaceable functions.
 */
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "accounts.h"

namespace tavrelo {

namespace {

// Room for one entry of the databases, grown while the system asks for more.
template <typename Entry, typename Lookup>
std::optional<Entry> lookUp(Lookup lookup, std::vector<char>& room) {
  // sysconf gives -1 when it has no size to suggest; the room then starts at 1024 bytes.
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  room.resize(suggested > 0 ? size_t(suggested) : 1024);
  for (;;) {
    Entry entry{};
    Entry* found = nullptr;
    const int error = lookup(&entry, room.data(), room.size(), &found);
    // From 1024 the room doubles up to 1 MiB; an entry that does not fit even there counts as not
    // found.
    if (error == ERANGE && room.size() < (size_t{1} << 20)) {
      room.resize(room.size() * 2);
      continue;
    }
    if (error != 0 || !found) return std::nullopt;
    // The entry's pointers lead into `room`, so the caller must keep it alive and unchanged while
    // reading them.
    return entry;
  }
}

std::optional<passwd> userEntry(uid_t uid, std::vector<char>& room) {
  return lookUp<passwd>(
      [uid](passwd* entry, char* buffer, size_t size, passwd** found) {
        return ::getpwuid_r(uid, entry, buffer, size, found);
      },
      room);
}

QByteArray homeOf(uid_t uid) {
  std::vector<char> room;
  const std::optional<passwd> user = userEntry(uid, room);
  return user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray();
}

QByteArray nameOf(uid_t uid) {
  std::vector<char> room;
  const std::optional<passwd> user = userEntry(uid, room);
  return user && user->pw_name ? QByteArray(user->pw_name) : QByteArray();
}

std::optional<QByteArrayList> membersOf(gid_t gid) {
  std::vector<char> room;
  const std::optional<group> found = lookUp<group>(
      [gid](group* entry, char* buffer, size_t size, group** result) {
        return ::getgrgid_r(gid, entry, buffer, size, result);
      },
      room);
  if (!found) return std::nullopt;
  QByteArrayList members;
  // A null pointer ends the member list; a group without members gives an empty list, not none.
  for (char** name = found->gr_mem; name && *name; ++name) members << QByteArray(*name);
  return members;
}

// Walks the whole password database, which can be large (a directory service): once
// for each group, as the answer does not change while the game runs.
QList<uid_t> primaryMembersOf(gid_t gid) {
  static std::map<gid_t, QList<uid_t>> known;
  if (const auto it = known.find(gid); it != known.end()) return it->second;
  QList<uid_t> members;
  ::setpwent();
  while (const passwd* user = ::getpwent())
    if (user->pw_gid == gid) members << user->pw_uid;
  ::endpwent();
  known.emplace(gid, members);
  return members;
}

}  // namespace

Accounts& accounts() {
  static Accounts system{homeOf, nameOf, membersOf, primaryMembersOf, "/run/user"};
  return system;
}

}  // namespace tavrelo
