// Saving the ranking file: whole or not at all, whatever fails and whenever the
// program dies.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>

#include "ranking_file.h"
#include "ranking_fixtures.h"
#include "ranking_merge.h"
#include "save_now.h"
#include "saved_folder.h"
#include "unprivileged.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::numberedFile;
using testing::readBytes;
using testing::recordBytes;
using testing::shokikaNow;
using testing::storeNow;
using testing::Unprivileged;
using testing::withLock;
using testing::writeBytes;

const QByteArray kTail = "tail bytes another program keeps here";

// Lowers this process's file-size limit for a while. Saving itself makes a write past
// it fail with EFBIG instead of ending the process with SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

ino_t inodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

void setMode(const QString& path, mode_t mode) {
  if (::chmod(QFile::encodeName(path).constData(), mode) != 0) qFatal("chmod %s", qPrintable(path));
}

class RankingSaveTest : public ::testing::Test {
 protected:
  QString path() const { return dir.filePath(u"zevko.rnk"_s); }
  RankingFile file() { return RankingFile(dir.path(), buffer); }
  QStringList entries() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // The numbered list with a new time of 5 seconds, no name typed, at the top of
  // category 0.
  static QByteArray savedImage() {
    return recordBytes("", 5) + numberedFile().left(48) + numberedFile().mid(60) + kTail;
  }
  // Loads the file and stores that new time, as the results window does.
  bool saveNewTime(RankingFile& ranking) {
    RankingList list;
    return ranking.yomikomi(list) &&
           storeNow(ranking, RankingFile::NewEntry{0, 5, QString()}) == RankingFile::Stored::Saved;
  }

  QTemporaryDir dir;
  Seiseki buffer;
};

TEST_F(RankingSaveTest, ASaveThatFailsAnywhereLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    rlim_t sizeLimit;  // RLIM_INFINITY: none
    bool othersMayWrite;
  };
  const Case cases[] = {
      {"no byte can be written", 0, false},
      {"the write fails at record 2", 12 * 1 + 5, false},
      {"the write fails at record 16", 12 * 15, false},
      {"the write fails at record 30", 12 * 29 + 11, false},
      {"the write fails in the bytes past the records", 360 + 4, false},
      {"the folder turns out to be one others may write in", RLIM_INFINITY, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = numberedFile() + kTail;
    writeBytes(path(), before);
    const ino_t inode = inodeOf(path());
    bool saved = true;
    QString reason;
    if (c.othersMayWrite) {
      // A sticky directory anyone may write in, as the system's temporary one: nothing
      // is written there, since another user could have put anything in it.
      if (!Unprivileged::isRoot()) {
        std::cout << "[ SKIPPED  ] " << c.what << ": needs root to give the file another owner\n";
        continue;
      }
      setMode(dir.path(), 01777);
      setMode(path(), 0666);
      const Unprivileged nobody;
      ASSERT_TRUE(nobody.holdsBack()) << "root could not take another user's rights";
      RankingFile ranking = file();
      saved = saveNewTime(ranking);
      reason = ranking.errorString();
    } else {
      RankingFile ranking = file();
      const FileSizeLimit limit(c.sizeLimit);
      saved = saveNewTime(ranking);
      reason = ranking.errorString();
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readBytes(path()).toHex(' '), before.toHex(' '));
    EXPECT_EQ(inodeOf(path()), inode);
    EXPECT_EQ(entries(), withLock({u"zevko.rnk"_s})) << "no temporary file is left behind";
    setMode(dir.path(), 0700);
  }
}

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Restores the umask when it goes.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// Whatever the umask and whatever mode the file had, the file the results window makes
// and every file a save leaves are the player's alone.
TEST_F(RankingSaveTest, TheFileIsMadeAndSavedForThePlayerAlone) {
  const Umask open(0);
  const struct {
    const char* what;
    mode_t before;  // 0: none, the window makes it
  } cases[] = {{"made by the window", 0},
               {"left writable by all", 0666},
               {"left readable by the group", 0640},
               {"the player's alone already", 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path());
    if (c.before) {
      writeBytes(path(), numberedFile());
      setMode(path(), c.before);
    }
    RankingFile ranking = file();
    RankingList list;
    ASSERT_TRUE(ranking.yomikomi(list));
    EXPECT_EQ(modeOf(path()), c.before ? c.before : 0600u) << "at loading";
    EXPECT_EQ(storeNow(ranking, RankingFile::NewEntry{0, 5, QString()}),
              RankingFile::Stored::Saved);
    EXPECT_EQ(modeOf(path()), 0600u) << "after the save";
    EXPECT_TRUE(shokikaNow(ranking));
    EXPECT_EQ(modeOf(path()), 0600u) << "after blanking";
  }
}

TEST_F(RankingSaveTest, ASuccessfulSaveReplacesTheWholeFileAndKeepsItsTail) {
  writeBytes(path(), numberedFile() + kTail);
  const ino_t inode = inodeOf(path());
  RankingFile ranking = file();
  ASSERT_TRUE(saveNewTime(ranking));
  EXPECT_EQ(readBytes(path()).toHex(' '), savedImage().toHex(' '));
  EXPECT_NE(inodeOf(path()), inode) << "a new file took the old one's name";
  EXPECT_EQ(entries(), withLock({u"zevko.rnk"_s}));
  EXPECT_EQ(testing::openHandles(path()), 1) << "the new file is the one held open";
  EXPECT_TRUE(shokikaNow(ranking)) << "and it takes a second save";
  ranking.close();
  EXPECT_EQ(readBytes(path()), testing::blankFile() + kTail);
}

TEST_F(RankingSaveTest, ATailOfManyPiecesIsCopiedWholeOrNotAtAll) {
  // Longer than several pieces of the copy, and of no length that divides evenly; no
  // two stretches alike, so a piece lost, repeated or moved shows.
  QByteArray tail(300 * 1024 + 7, '\0');
  for (qsizetype i = 0; i < tail.size(); ++i) tail[i] = static_cast<char>(i * 31 + i / 251);
  const struct {
    const char* what;
    rlim_t sizeLimit;
  } cases[] = {{"saved", RLIM_INFINITY}, {"the write fails in a later piece", 360 + 200 * 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = numberedFile() + tail;
    writeBytes(path(), before);
    RankingFile ranking = file();
    bool saved = false;
    {
      const FileSizeLimit limit(c.sizeLimit);
      saved = saveNewTime(ranking);
    }
    ranking.close();
    const QByteArray after = readBytes(path());
    const QByteArray expected =
        c.sizeLimit == RLIM_INFINITY ? savedImage().chopped(kTail.size()) + tail : before;
    EXPECT_EQ(saved, c.sizeLimit == RLIM_INFINITY);
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected) << "the bytes differ";
    EXPECT_EQ(entries(), withLock({u"zevko.rnk"_s}));
  }
}

// A save takes the file as it is when it holds the lock: bytes another program
// appended while the window was open are kept; and a file far larger than any the game
// writes is only read, however little of it lies on the disk.
TEST_F(RankingSaveTest, ASaveIsBoundedByTheFileAsItIsThen) {
  {
    SCOPED_TRACE("a file that grows while the window is open");
    writeBytes(path(), numberedFile() + kTail);
    RankingFile ranking = file();
    RankingList list;
    ASSERT_TRUE(ranking.yomikomi(list));
    QFile other(path());
    ASSERT_TRUE(other.open(QIODevice::Append) && other.write("appended meanwhile") > 0);
    other.close();
    EXPECT_EQ(storeNow(ranking, RankingFile::NewEntry{0, 5, QString()}),
              RankingFile::Stored::Saved);
    ranking.close();
    EXPECT_EQ(readBytes(path()).toHex(' '), (savedImage() + "appended meanwhile").toHex(' '));
  }
  {
    SCOPED_TRACE("a 2 GB file, nearly all of it a hole");
    constexpr qint64 kHuge = qint64{2} << 30;
    writeBytes(path(), numberedFile());
    ASSERT_EQ(::truncate(QFile::encodeName(path()).constData(), kHuge), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
    RankingFile ranking = file();
    RankingList list;
    ASSERT_TRUE(ranking.yomikomi(list)) << "its list is still shown";
    EXPECT_EQ(list.rnkbyou[0], 101);
    EXPECT_TRUE(ranking.isReadOnly());
    EXPECT_TRUE(ranking.errorString().contains(QString::number(kHuge)))
        << ranking.errorString().toStdString();
    EXPECT_EQ(storeNow(ranking, RankingFile::NewEntry{0, 5, QString()}),
              RankingFile::Stored::Failed);
    ranking.close();
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, kHuge);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    EXPECT_EQ(entries(), withLock({u"zevko.rnk"_s}));
    QFile::remove(path());
  }
}

TEST_F(RankingSaveTest, ALinkKeepsPointingAtItsTargetWhichIsReplaced) {
  QTemporaryDir elsewhere;
  const QString target = elsewhere.filePath(u"shared.rnk"_s);
  writeBytes(target, numberedFile() + kTail);
  // A relative link, resolved from the link's own directory.
  ASSERT_TRUE(QFile::link(QDir(dir.path()).relativeFilePath(target), path()));
  RankingFile ranking = file();
  ASSERT_TRUE(saveNewTime(ranking));
  EXPECT_TRUE(QFileInfo(path()).isSymLink());
  EXPECT_EQ(QFileInfo(path()).symLinkTarget(), target);
  EXPECT_EQ(readBytes(target).toHex(' '), savedImage().toHex(' '));
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
            withLock({u"shared.rnk"_s}));
}

TEST_F(RankingSaveTest, WhereNoTemporaryFileCanBeMadeTheRecordsAreWrittenInPlace) {
  const QByteArray before = numberedFile() + kTail;
  writeBytes(path(), before);
  setMode(path(), 0666);
  setMode(dir.path(), 0555);
  const ino_t inode = inodeOf(path());
  bool saved = false;
  {
    const Unprivileged nobody;
    if (!nobody.holdsBack()) GTEST_SKIP() << "root could not take another user's rights";
    RankingFile ranking = file();
    saved = saveNewTime(ranking);
  }
  setMode(dir.path(), 0700);
  EXPECT_TRUE(saved);
  EXPECT_EQ(readBytes(path()).toHex(' '), savedImage().toHex(' '));
  EXPECT_EQ(inodeOf(path()), inode);
}

// From here on in this process, fsync of the descriptor `fd` fails with `error`; every
// other call goes on as before.
bool failFsyncOf(int fd, int error) {
  constexpr unsigned kLowHalf =
      offsetof(seccomp_data, args[0]) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kLowHalf),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(fd), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The descriptor of this process open on the folder `path`.
int descriptorOf(const QString& path) {
  const QString target = QFileInfo(path).canonicalFilePath();
  for (const QFileInfo& fd :
       QDir(u"/proc/self/fd"_s)
           .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    if (fd.symLinkTarget() == target) return fd.fileName().toInt();
  return -1;
}

// The new file is in place and whole when only the flush of its folder fails: the save
// is a save, and only standard error hears that a power cut now may undo it.
TEST_F(RankingSaveTest, AFolderThatCannotBeFlushedAfterTheRenameLeavesTheSaveDone) {
  writeBytes(path(), numberedFile() + kTail);
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(said[0]);
    dup2(said[1], STDERR_FILENO);
    RankingFile ranking = file();
    RankingList list;
    if (!ranking.yomikomi(list)) _exit(2);
    const int folder = descriptorOf(dir.path());
    if (folder < 0 || !failFsyncOf(folder, EIO)) _exit(3);
    const RankingFile::Stored stored = storeNow(ranking, RankingFile::NewEntry{0, 5, QString()});
    _exit(stored == RankingFile::Stored::Saved ? 0 : 1);
  }
  close(said[1]);
  QByteArray warning;
  char chunk[512];
  for (ssize_t got; (got = read(said[0], chunk, sizeof chunk)) > 0;) warning.append(chunk, got);
  close(said[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "0 saved, 1 reported as failed, 2 and 3 not set up";
  EXPECT_EQ(readBytes(path()).toHex(' '), savedImage().toHex(' '));
  EXPECT_EQ(entries(), withLock({u"zevko.rnk"_s}));
  EXPECT_TRUE(warning.contains("zevko.rnk was saved, but its folder could not be flushed"))
      << warning.toStdString();
  EXPECT_TRUE(warning.contains(qt_error_string(EIO).toUtf8())) << warning.toStdString();
}

TEST_F(RankingSaveTest, AFileSizeLimitIsAnErrorAndNotTheEndOfTheProgram) {
  writeBytes(path(), numberedFile());
  // A child that has never ignored SIGXFSZ, as the real program starts.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    const FileSizeLimit limit(100);
    RankingFile ranking = file();
    _exit(saveNewTime(ranking) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report the failure";
  EXPECT_EQ(readBytes(path()), numberedFile());
}

// A child saves new times as fast as it can and is killed at many moments; the file
// is always what some number of whole saves made of it, and the folder never holds more
// than one temporary file however many kills leave one. The names alternate over a
// category of equal times, so that from the full file each save turns one list into
// the other. Every fourth child starts without a file and creates it empty, which then
// fills over the first saves.
TEST_F(RankingSaveTest, AKillAtAnyMomentLeavesTheFileAsSomeWholeSaveMadeIt) {
  const QByteArray names[] = {"a", "b"};
  auto entryOf = [&](long n) {
    return RankingFile::NewEntry{0, 100, QString::fromLatin1(names[n % 2])};
  };
  // The file after each of the first saves from `start`; later ones repeat the last two.
  auto statesFrom = [&](const QByteArray& start) {
    QList<QByteArray> states{start};
    QByteArray image = start;
    for (long n = 0; n < kPlacesPerCategory + 2; ++n) {
      QBuffer device(&image);
      device.open(QIODevice::ReadOnly);
      Seiseki scratch;
      RankingList list;
      readList(device, scratch, list);
      const RankingFile::NewEntry entry = entryOf(n);
      placeInList(list, 0, entry.time);
      list.rnkname[0] = entry.name;
      QByteArray next = image;
      writeList(next, scratch, list);
      image = next;
      states << image;
    }
    return states;
  };
  QByteArray cycling = recordBytes("b", 100) + recordBytes("a", 100) + recordBytes("b", 100) +
                       recordBytes("a", 100) + recordBytes("b", 100) + numberedFile().mid(60);
  const QList<QByteArray> fromFull = statesFrom(cycling + kTail);
  ASSERT_EQ(fromFull.count(fromFull[0]), 4) << "each save turns one list into the other";
  const QList<QByteArray> fromNothing = statesFrom(QByteArray());

  constexpr int kKills = 200;
  int unchanged = 0, changed = 0, others = 0, killsLeavingOne = 0;
  qsizetype mostTemporaries = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const bool empty = kill % 4 == 0;
    const QList<QByteArray>& states = empty ? fromNothing : fromFull;
    if (empty)
      QFile::remove(path());
    else
      writeBytes(path(), states[0]);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      RankingFile ranking = file();
      RankingList ignored;
      if (!ranking.yomikomi(ignored)) _exit(2);
      (void)!write(ready[1], "r", 1);
      for (long n = 0;; ++n) storeNow(ranking, entryOf(n));
    }
    close(ready[1]);
    char r;
    (void)!read(ready[0], &r, 1);
    close(ready[0]);
    // Delays from none to about 5 ms, so kills fall on every step of a save.
    usleep(static_cast<useconds_t>((kill * 7919) % 5000));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const QByteArray now = readBytes(path());
    if (now == states[0])
      ++unchanged;
    else if (states.contains(now))
      ++changed;
    else
      ++others;
    // What killed saves left stays for the next child, whose save must clear it.
    const qsizetype left = testing::leftoversOf(entries(), {u"zevko.rnk"_s}).size();
    mostTemporaries = std::max(mostTemporaries, left);
    killsLeavingOne += left > 0;
  }
  std::cout << "[ KILLS    ] " << kKills << " kills: " << unchanged << " as it started, " << changed
            << " as a later whole save left it, " << others
            << " other contents; a temporary file left after " << killsLeavingOne
            << ", never more than " << mostTemporaries << "\n";
  EXPECT_EQ(others, 0);
  EXPECT_LE(mostTemporaries, 1) << entries().join(u' ').toStdString();
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace tavrelo
