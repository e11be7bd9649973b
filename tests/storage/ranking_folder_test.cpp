// Where the best times go when the program's folder or its zevko.rnk is not what it
// seems: another user's folder, one others may write in, an installed copy, links
// planted or swapped while the player saves. As root the player is nobody and the other
// user an account-less uid, each in a child of its own; as an ordinary user both are
// that user, and the folders' modes alone make them unsafe.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>

#include "accounts.h"
#include "ranking_file.h"
#include "ranking_merge.h"
#include "ranking_place.h"
#include "record_bytes.h"
#include "save_now.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;

struct User {
  uid_t uid;
  gid_t gid;
};

const bool kAsRoot = ::geteuid() == 0;
const User kPlayer = kAsRoot ? User{65534, 65534} : User{::geteuid(), ::getegid()};
const User kOther = kAsRoot ? User{65533, 65533} : kPlayer;
const User kRoot = kAsRoot ? User{0, 0} : kPlayer;

constexpr std::int16_t kNewTime = 5;
const QByteArray kBashrc = "export PS1='player$ '\n";
const QByteArray kKeys = "ssh-ed25519 AAAAC3Nza the-players-own-key\n";

QByteArray numberedList() {
  QByteArray bytes;
  for (int r = 1; r <= kRecordCount; ++r)
    bytes += testing::recordBytes("r" + QByteArray::number(r), std::int16_t(100 + r));
  return bytes;
}

// The list `start` after `saves` new times, each saved with the name "ab".
QByteArray afterSaves(const QByteArray& start, int saves) {
  QByteArray bytes = start;
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  Seiseki buffer;
  RankingList list;
  readList(device, buffer, list);
  for (int s = 0; s < saves; ++s) {
    placeInList(list, 0, kNewTime);
    list.rnkname[0] = u"ab"_s;
  }
  QByteArray image;
  writeList(image, buffer, list);
  return image;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void write(const QString& path, const QByteArray& bytes, const User& owner, mode_t mode) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size());
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
  if (kAsRoot) {
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner.uid, owner.gid), 0);
  }
}

void makeFolder(const QString& path, const User& owner, gid_t group, mode_t mode) {
  ASSERT_TRUE(QDir().mkpath(path));
  if (kAsRoot) {
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner.uid, group), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void link(const QString& target, const QString& path, const User& owner) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
            0);
  if (kAsRoot) {
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner.uid, owner.gid), 0);
  }
}

// A scratch folder everyone may pass through, as the folder above the players' homes.
void openToAll(const QTemporaryDir& scratch) {
  ASSERT_TRUE(scratch.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
}

// A T in memory the children share with the test; none on failure. Unmapped with munmap.
template <typename T>
T* sharedWithChildren() {
  void* memory =
      ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : static_cast<T*>(memory);
}

// Starts `body` in a child that is `user` for good; it dies with the test.
pid_t startAs(const User& user, const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (kAsRoot && (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
                  ::setresuid(user.uid, user.uid, user.uid) != 0))
    ::_exit(125);
  ::umask(022);
  body();
  ::_exit(0);
}

int finish(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What the player's run reports back, in memory shared with the child.
struct PlayerRun {
  char place[4096];
  int saved;
  long swaps;
};

// The other user swaps zevko.rnk between a regular file, a link to the player's
// authorized_keys and a dangling link to a .bash_login, as fast as it can.
void swapForever(const QString& program, const QString& home, long* swaps) {
  const QByteArray file = QFile::encodeName(program + u"/zevko.rnk"_s);
  const QByteArray staged = QFile::encodeName(program + u"/staged"_s);
  const QByteArray keys = QFile::encodeName(home + u"/.ssh/authorized_keys"_s);
  const QByteArray login = QFile::encodeName(home + u"/.bash_login"_s);
  const QByteArray list = numberedList();
  for (;;) {
    const int fd = ::open(staged.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd >= 0) {
      (void)!::write(fd, list.constData(), size_t(list.size()));
      ::close(fd);
    }
    ::rename(staged.constData(), file.constData());
    for (const QByteArray& target : {keys, login}) {
      ::unlink(staged.constData());
      (void)!::symlink(target.constData(), staged.constData());
      ::rename(staged.constData(), file.constData());
    }
    ++*swaps;
  }
}

// The other user swaps the player's program folder for a link to the player's ~/.ssh
// and back, as fast as it can; it may, since the folder above is its group's to write.
void swapFolderForever(const QString& program, const QString& home, long* swaps) {
  const QByteArray folder = QFile::encodeName(program);
  const QByteArray aside = QFile::encodeName(program + u".real"_s);
  const QByteArray ssh = QFile::encodeName(home + u"/.ssh"_s);
  for (;;) {
    if (::rename(folder.constData(), aside.constData()) == 0) {
      (void)!::symlink(ssh.constData(), folder.constData());
      ::unlink(folder.constData());
      ::rename(aside.constData(), folder.constData());
    }
    ++*swaps;
  }
}

TEST(RankingFolder, TimesGoWhereOnlyThePlayerCanChangeThemAndNothingElseIsTouched) {
  enum class Folder {
    OthersWritableByAll,
    OthersSticky,
    OthersPrivate,
    GroupWritable,
    Own,
    OwnInGroupWritable,
    Installed
  };
  enum class File { None, Regular, LinkToPlayers, Dangling, Swapped };
  struct FolderCase {
    const char* what;
    Folder kind;
    bool realOtherNeeded;  // means nothing when the other user is the player
  };
  const FolderCase folders[] = {
      {"another user's folder that all may write in", Folder::OthersWritableByAll, false},
      {"a sticky folder all may write in, like the system's temporary one", Folder::OthersSticky,
       false},
      {"another user's folder that only it may write in", Folder::OthersPrivate, true},
      {"the player's folder that its group may write in", Folder::GroupWritable, false},
      {"the player's own folder", Folder::Own, false},
      {"the player's own folder in one its group may write in", Folder::OwnInGroupWritable, false},
      {"the player's own folder of an installed copy", Folder::Installed, false},
  };
  const std::pair<const char*, File> files[] = {
      {"no zevko.rnk", File::None},
      {"zevko.rnk a regular file", File::Regular},
      {"zevko.rnk a link to a file of the player's", File::LinkToPlayers},
      {"zevko.rnk a dangling link to .bash_login", File::Dangling},
      {"zevko.rnk swapped while the player saves", File::Swapped},
  };
  constexpr int kSwappedSaves = 300;

  for (const FolderCase& folder : folders) {
    if (folder.realOtherNeeded && !kAsRoot) {
      std::cout << "[ SKIPPED  ] " << folder.what << ": needs root for another user\n";
      continue;
    }
    for (const auto& [fileWhat, file] : files) {
      SCOPED_TRACE(std::string(folder.what) + ", " + fileWhat);
      const bool others = folder.kind != Folder::Own && folder.kind != Folder::Installed;
      // Only another user would swap it; the player's own links are the player's to make.
      if (file == File::Swapped && !others) continue;

      QTemporaryDir scratch;
      openToAll(scratch);
      const QString home = scratch.filePath(u"home"_s);
      const QString perUser = home + u"/.local/share/tavrelo"_s;
      const QString program = scratch.filePath(u"prefix/bin"_s);
      makeFolder(home, kPlayer, kPlayer.gid, 0755);
      makeFolder(home + u"/.ssh"_s, kPlayer, kPlayer.gid, 0700);
      write(home + u"/.bashrc"_s, kBashrc, kPlayer, 0644);
      write(home + u"/.ssh/authorized_keys"_s, kKeys, kPlayer, 0600);
      write(home + u"/times.rnk"_s, numberedList(), kPlayer, 0644);
      if (folder.kind == Folder::OwnInGroupWritable)
        makeFolder(scratch.filePath(u"prefix"_s), kPlayer, kOther.gid, 0775);
      else
        makeFolder(scratch.filePath(u"prefix"_s), kRoot, kRoot.gid, 0755);

      // Who planted what lies in the folder.
      const User planter = others ? kOther : kPlayer;
      switch (folder.kind) {
        case Folder::OthersWritableByAll: makeFolder(program, kOther, kOther.gid, 0777); break;
        case Folder::OthersSticky: makeFolder(program, kRoot, kRoot.gid, 01777); break;
        case Folder::OthersPrivate: makeFolder(program, kOther, kOther.gid, 0755); break;
        case Folder::GroupWritable: makeFolder(program, kPlayer, kOther.gid, 0775); break;
        case Folder::Own:
        case Folder::OwnInGroupWritable: makeFolder(program, kPlayer, kPlayer.gid, 0755); break;
        case Folder::Installed:
          makeFolder(program, kPlayer, kPlayer.gid, 0755);
          ASSERT_TRUE(QDir().mkpath(QFileInfo(installMark(program)).path()));
          write(installMark(program), "installed\n", kRoot, 0644);
          break;
      }
      const QString beside = program + u"/zevko.rnk"_s;
      switch (file) {
        case File::None: break;
        case File::Regular:
        case File::Swapped: write(beside, numberedList(), planter, 0666); break;
        case File::LinkToPlayers: link(home + u"/times.rnk"_s, beside, planter); break;
        case File::Dangling: link(home + u"/.bash_login"_s, beside, planter); break;
      }

      auto* run = sharedWithChildren<PlayerRun>();
      ASSERT_NE(run, nullptr);
      std::memset(run, 0, sizeof(PlayerRun));
      const bool swapsFolder = folder.kind == Folder::OwnInGroupWritable;
      const pid_t swapper = file != File::Swapped ? 0 : startAs(planter, [&] {
        (swapsFolder ? swapFolderForever : swapForever)(program, home, &run->swaps);
      });
      const int saves = file == File::Swapped ? kSwappedSaves : 1;
      const pid_t player = startAs(kPlayer, [&] {
        // Every group holds someone else too, whatever this machine's groups are, so a
        // folder its group may write in is one others may change.
        accounts().membersOf = [](gid_t) { return QByteArrayList{"someone else"}; };
        const RankingPlace place = rankingPlace(program, perUser);
        std::strncpy(run->place, QFile::encodeName(place.directory).constData(),
                     sizeof run->place - 1);
        for (int s = 0; s < saves; ++s) {
          Seiseki buffer;
          RankingFile ranking(place.directory, buffer);
          RankingList list;
          if (!ranking.yomikomi(list)) continue;
          const RankingFile::NewEntry entry{0, kNewTime, u"ab"_s};
          if (testing::storeNow(ranking, entry) == RankingFile::Stored::Saved) ++run->saved;
          ranking.close();
        }
      });
      ASSERT_EQ(finish(player), 0);
      if (swapper) {
        ::kill(swapper, SIGKILL);
        finish(swapper);
      }

      const bool kept = folder.kind == Folder::Own && file != File::Dangling;
      const QString place = QFile::decodeName(run->place);
      EXPECT_EQ(place.toStdString(), (kept ? program : perUser).toStdString());
      EXPECT_EQ(run->saved, saves) << "every save reported success";
      if (file == File::Swapped) {
        std::cout << "[ SWAPS    ] " << folder.what << ": " << saves << " saves, " << run->saved
                  << " reported saved, all in " << place.toStdString() << "; " << run->swaps
                  << " rounds of swapping meanwhile\n";
        EXPECT_GT(run->swaps, 0);
      }
      // Nothing here is copied into the per-user file: a regular file is, only from a
      // folder of the player's that could have held it (ranking_place_test.cpp).
      const QString destination = !kept                         ? perUser + u"/zevko.rnk"_s
                                  : file == File::LinkToPlayers ? home + u"/times.rnk"_s
                                                                : beside;
      const QByteArray start = kept && file != File::None ? numberedList() : QByteArray();
      EXPECT_EQ(readAll(destination).toHex(' '), afterSaves(start, saves).toHex(' '));

      EXPECT_EQ(readAll(home + u"/.bashrc"_s), kBashrc);
      EXPECT_EQ(readAll(home + u"/.ssh/authorized_keys"_s), kKeys);
      EXPECT_EQ(
          QDir(home + u"/.ssh"_s)
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
          QStringList{u"authorized_keys"_s});
      EXPECT_FALSE(QFileInfo(home + u"/.bash_login"_s).exists()) << "nothing made through a link";
      if (destination != home + u"/times.rnk"_s) {
        EXPECT_EQ(readAll(home + u"/times.rnk"_s), numberedList());
      }
      if (!kept && file != File::Swapped) {
        const bool listThere = file == File::Regular || file == File::LinkToPlayers;
        const QByteArray expected = listThere ? numberedList() : QByteArray("<none>");
        EXPECT_EQ(readAll(beside), expected) << "the file beside the program is left alone";
        QStringList made = QDir(program).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                   QDir::NoDotAndDotDot);
        EXPECT_EQ(made.join(u' ').toStdString(), file == File::None ? "" : "zevko.rnk");
      }
      if (!kept) {
        for (const QString& made : {home + u"/.local"_s, home + u"/.local/share"_s, perUser}) {
          struct stat st {};
          ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0700u) << made.toStdString() << " is the player's alone";
          EXPECT_EQ(st.st_uid, kPlayer.uid);
        }
      }
      ::munmap(run, sizeof(PlayerRun));
    }
  }
}

// Root started with the player's HOME (sudo -E) finds the player's folders on the way
// to the per-user place: it makes none there and uses none, and says so at start-up.
TEST(RankingFolder, RootWithAnotherUsersHomeMakesAndUsesNoFolderOfTheirs) {
  if (!kAsRoot) GTEST_SKIP() << "needs root, and another user to be";
  const std::pair<const char*, bool> cases[] = {{"no per-user folder yet", false},
                                                {"the player's per-user folder made", true}};
  for (const auto& [what, made] : cases) {
    SCOPED_TRACE(what);
    QTemporaryDir scratch;
    openToAll(scratch);
    const QString home = scratch.filePath(u"home"_s);
    const QString perUser = home + u"/.local/share/tavrelo"_s;
    makeFolder(home, kPlayer, kPlayer.gid, 0755);
    if (made) makeFolder(perUser, kPlayer, kPlayer.gid, 0700);
    const RankingPlace place = rankingPlace(scratch.filePath(u"gone"_s), perUser);
    EXPECT_EQ(place.directory.toStdString(), perUser.toStdString());
    EXPECT_EQ(place.problem.toStdString(), "他のユーザーも書き換えられるフォルダです。");
    EXPECT_EQ(QFileInfo::exists(home + u"/.local"_s), made) << "nothing made in the player's home";
    if (made) {
      EXPECT_EQ(QDir(perUser).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList());
    }
  }
}

// Opens every folder and file of `paths`, and every entry of those folders, as far as
// this user may, and takes every lock it can on each: the whole-file lock of flock and
// a range lock of fcntl. Tells `ready` how many it took, and holds them for good.
[[noreturn]] void holdEveryLock(const QStringList& paths, int ready) {
  QStringList all = paths;
  for (const QString& path : paths)
    for (const QString& entry : QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot))
      all << path + u'/' + entry;
  int taken = 0;
  for (const QString& path : all) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    taken += ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    struct flock range {};
    range.l_type = (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    taken += ::fcntl(fd, F_SETLK, &range) == 0;
  }
  (void)!::write(ready, &taken, sizeof taken);
  for (;;) ::pause();
}

// How long the player's start-up (finding the place, which may take the lock to start
// the per-user file) and one save took, in milliseconds, and whether it saved.
struct Timed {
  double startUp;
  double save;
  int saved;
};

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Another user holds every lock it can take on the player's folder, the file and
// whatever else it can open: the player's start-up and save take as long as without it.
// The lock lies in the player's runtime folder where there is one, and else in a lock
// file of the player's alone in the folder itself.
TEST(RankingFolder, AnotherUserHoldingEveryLockItCanHoldsUpNoSave) {
  if (!kAsRoot) GTEST_SKIP() << "needs root, and another user to be";
  const struct {
    const char* what;
    bool beside;   // the program's own folder, else the per-user one
    bool runtime;  // the player has a runtime folder
  } cases[] = {
      {"the program's own folder, no runtime folder", true, false},
      {"the program's own folder, a runtime folder", true, true},
      {"the per-user folder, open to reading, no runtime folder", false, false},
      {"the per-user folder, open to reading, a runtime folder", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir scratch;
    openToAll(scratch);
    const QString home = scratch.filePath(u"home"_s);
    const QString program = c.beside ? home + u"/game"_s : scratch.filePath(u"gone"_s);
    const QString perUser = home + u"/data/tavrelo"_s;
    const QString runtimeFolders = scratch.filePath(u"run"_s);
    const QString runtime = runtimeFolders + u'/' + QString::number(kPlayer.uid);
    makeFolder(home, kPlayer, kPlayer.gid, 0755);
    makeFolder(home + u"/data"_s, kPlayer, kPlayer.gid, 0755);
    makeFolder(perUser, kPlayer, kPlayer.gid, 0755);
    if (c.beside) makeFolder(program, kPlayer, kPlayer.gid, 0755);
    makeFolder(runtimeFolders, kRoot, kRoot.gid, 0755);
    if (c.runtime) makeFolder(runtime, kPlayer, kPlayer.gid, 0700);
    const QString folder = c.beside ? program : perUser;
    // Open to all, as a file made under umask 022 was before every save made it private.
    write(folder + u"/zevko.rnk"_s, numberedList(), kPlayer, 0644);

    auto* timed = sharedWithChildren<Timed>();
    ASSERT_NE(timed, nullptr);
    auto play = [&] {
      std::memset(timed, 0, sizeof(Timed));
      const pid_t player = startAs(kPlayer, [&] {
        accounts().runtimeFolders = QFile::encodeName(runtimeFolders);
        auto start = std::chrono::steady_clock::now();
        const RankingPlace place = rankingPlace(program, perUser);
        timed->startUp = msSince(start);
        if (place.directory != folder) ::_exit(3);
        start = std::chrono::steady_clock::now();
        Seiseki buffer;
        RankingFile ranking(place.directory, buffer);
        RankingList list;
        timed->saved =
            ranking.yomikomi(list) &&
            testing::storeNow(ranking, {{0, kNewTime, u"ab"_s}}) == RankingFile::Stored::Saved;
        timed->save = msSince(start);
      });
      EXPECT_EQ(finish(player), 0);
      return *timed;
    };
    // First alone, which also makes whatever lock files there are to be found.
    const Timed alone = play();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = startAs(kOther, [&] {
      holdEveryLock({scratch.path(), home, home + u"/data"_s, folder, runtimeFolders, runtime,
                     u"/run/user/"_s + QString::number(kPlayer.uid)},
                    ready[1]);
    });
    int taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, sizeof taken), ssize_t(sizeof taken));
    const Timed held = play();
    ::kill(other, SIGKILL);
    finish(other);
    ::close(ready[0]);
    ::close(ready[1]);
    ::munmap(timed, sizeof(Timed));

    std::cout << "[ HOSTILE  ] " << c.what << ": another user holds " << taken
              << " locks; start-up " << alone.startUp << " ms alone, " << held.startUp
              << " ms with them; save " << alone.save << " ms alone, " << held.save
              << " ms with them\n";
    EXPECT_GE(taken, 2) << "the folder and the file themselves";
    EXPECT_TRUE(alone.saved);
    EXPECT_TRUE(held.saved);
    EXPECT_LT(held.startUp, alone.startUp + 500);
    EXPECT_LT(held.save, alone.save + 500);
    EXPECT_EQ(readAll(folder + u"/zevko.rnk"_s).toHex(' '),
              afterSaves(numberedList(), 2).toHex(' '));

    // Where the lock lies: a file of the player's alone.
    const QStringList inRuntime = c.runtime ? QDir(runtime).entryList(QDir::Files) : QStringList();
    const QString lockFile =
        c.runtime ? runtime + u'/' + inRuntime.value(0) : folder + u"/tavrelo.lock"_s;
    EXPECT_EQ(inRuntime.size(), c.runtime ? 1 : 0) << inRuntime.join(u' ').toStdString();
    EXPECT_EQ(QFileInfo::exists(folder + u"/tavrelo.lock"_s), !c.runtime);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lockFile).constData(), &st), 0) << lockFile.toStdString();
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, kPlayer.uid);
  }
}

// With umask 002 and a group of the player's own, ~/.local and ~/.local/share are
// group-writable: trusted when that group holds the player alone, as the group and
// password databases (here a stand-in for them) tell it, and refused when it holds
// anyone else, listed or by primary group.
TEST(RankingFolder, AGroupWritableFolderIsTrustedWhenItsGroupHoldsThePlayerAlone) {
  if (!kAsRoot) GTEST_SKIP() << "needs root to give the player a group of its own";
  const gid_t group = kPlayer.gid;
  const struct {
    const char* what;
    std::optional<QByteArrayList> listed;
    QList<uid_t> primaryOf;
    bool trusted;
  } cases[] = {
      {"the player's private group", QByteArrayList{}, {kPlayer.uid}, true},
      {"a group listing the player alone", QByteArrayList{"player"}, {}, true},
      {"listed with another member too", QByteArrayList{"player", "other"}, {kPlayer.uid}, false},
      {"another account's primary group too", QByteArrayList{}, {kPlayer.uid, kOther.uid}, false},
      {"another's primary group only", QByteArrayList{}, {kOther.uid}, false},
      {"a group with nobody in it", QByteArrayList{}, {}, false},
      {"no such group", std::nullopt, {kPlayer.uid}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir scratch;
    openToAll(scratch);
    const QString home = scratch.filePath(u"home"_s);
    const QString perUser = home + u"/.local/share/tavrelo"_s;
    makeFolder(home, kPlayer, kPlayer.gid, 0755);
    makeFolder(home + u"/.local"_s, kPlayer, group, 0775);
    makeFolder(home + u"/.local/share"_s, kPlayer, group, 0775);

    auto* run = sharedWithChildren<PlayerRun>();
    ASSERT_NE(run, nullptr);
    std::memset(run, 0, sizeof(PlayerRun));
    const pid_t player = startAs(kPlayer, [&] {
      Accounts& known = accounts();
      known.nameOf = [](uid_t uid) { return uid == kPlayer.uid ? QByteArray("player") : "other"; };
      known.membersOf = [&](gid_t gid) {
        return gid == group ? c.listed : std::optional<QByteArrayList>();
      };
      known.primaryMembersOf = [&](gid_t gid) {
        return gid == group ? c.primaryOf : QList<uid_t>();
      };
      const RankingPlace place = rankingPlace(scratch.filePath(u"gone"_s), perUser);
      std::strncpy(run->place, QFile::encodeName(place.problem).constData(), sizeof run->place - 1);
      Seiseki buffer;
      RankingFile ranking(place.directory, buffer);
      RankingList list;
      run->saved = ranking.yomikomi(list) && testing::storeNow(ranking, {{0, kNewTime, u"ab"_s}}) ==
                                                 RankingFile::Stored::Saved;
    });
    ASSERT_EQ(finish(player), 0);
    const std::string problem = run->place;
    const bool saved = run->saved;
    ::munmap(run, sizeof(PlayerRun));

    EXPECT_EQ(problem, c.trusted ? "" : "他のユーザーも書き換えられるフォルダです。");
    EXPECT_EQ(saved, c.trusted);
    EXPECT_EQ(QFileInfo(perUser).isDir(), c.trusted) << "nothing made in a folder others share";
    if (c.trusted) {
      EXPECT_EQ(readAll(perUser + u"/zevko.rnk"_s).toHex(' '),
                afterSaves(QByteArray(), 1).toHex(' '));
    }
  }
}

}  // namespace
}  // namespace tavrelo
