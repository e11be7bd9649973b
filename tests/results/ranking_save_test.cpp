// Saving the ranking file: whole or not at all, whatever fails and whenever the
// program dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iostream>

#include "ranking_file.h"
#include "ranking_fixtures.h"
#include "ranking_merge.h"
#include "save_now.h"
#include "unprivileged.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::numberedFile;
using testing::readBytes;
using testing::recordBytes;
using testing::shokikaNow;
using testing::Unprivileged;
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
  // Loads the file, puts that new time in and stores the list.
  bool saveNewTime(RankingFile& ranking) {
    RankingList list;
    if (!ranking.yomikomi(list)) return false;
    placeInList(list, 0, 5);
    list.rnkname[0] = QString();
    return ranking.kakikomi(list);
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
    EXPECT_EQ(entries(), QStringList{u"zevko.rnk"_s}) << "no temporary file is left behind";
    setMode(dir.path(), 0700);
  }
}

TEST_F(RankingSaveTest, ASuccessfulSaveReplacesTheWholeFileAndKeepsItsTailAndMode) {
  writeBytes(path(), numberedFile() + kTail);
  setMode(path(), 0640);
  const ino_t inode = inodeOf(path());
  RankingFile ranking = file();
  ASSERT_TRUE(saveNewTime(ranking));
  EXPECT_EQ(readBytes(path()).toHex(' '), savedImage().toHex(' '));
  EXPECT_NE(inodeOf(path()), inode) << "a new file took the old one's name";
  EXPECT_EQ(QFileInfo(path()).permissions(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadUser | QFile::WriteUser |
                                                 QFile::ReadGroup);
  EXPECT_EQ(entries(), QStringList{u"zevko.rnk"_s});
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
    EXPECT_EQ(entries(), QStringList{u"zevko.rnk"_s});
  }
}

// What a save copies is what the file held when it was read: bytes another program
// appends meanwhile are not chased, and a file far larger than any the game writes is
// only read, however little of it lies on the disk.
TEST_F(RankingSaveTest, ASaveIsBoundedByTheFileAsItWasRead) {
  {
    SCOPED_TRACE("a file that grows while the window is open");
    writeBytes(path(), numberedFile() + kTail);
    RankingFile ranking = file();
    RankingList list;
    ASSERT_TRUE(ranking.yomikomi(list));
    QFile other(path());
    ASSERT_TRUE(other.open(QIODevice::Append) && other.write("appended meanwhile") > 0);
    other.close();
    placeInList(list, 0, 5);
    list.rnkname[0] = QString();
    EXPECT_TRUE(ranking.kakikomi(list));
    ranking.close();
    EXPECT_EQ(readBytes(path()).toHex(' '), savedImage().toHex(' '));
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
    placeInList(list, 0, 5);
    EXPECT_FALSE(ranking.kakikomi(list));
    ranking.close();
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, kHuge);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    EXPECT_EQ(entries(), QStringList{u"zevko.rnk"_s});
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
            QStringList{u"shared.rnk"_s});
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

// A child saves two lists in turn as fast as it can and is killed at many moments;
// the file is always one of the two whole lists, and the folder never holds more than
// one temporary file however many kills leave one. Every fourth child starts without a
// file and creates it empty, which is then a third thing to find.
TEST_F(RankingSaveTest, AKillAtAnyMomentLeavesTheOldOrTheNewList) {
  RankingList first, second;
  for (int i = 0; i < kRecordCount; ++i) {
    first.rnkname[i] = u"first"_s + QString::number(i);
    second.rnkname[i] = u"second"_s + QString::number(i);
    second.rnkbyou[i] = static_cast<std::int16_t>(i + 1);
  }
  auto imageOf = [](const RankingList& list) {
    QByteArray image;
    Seiseki scratch;
    writeList(image, scratch, list);
    return image;
  };

  constexpr int kKills = 200;
  int firsts = 0, seconds = 0, empties = 0, others = 0, killsLeavingOne = 0;
  qsizetype mostTemporaries = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const bool fromNothing = kill % 4 == 0;
    // The bytes past the records are kept, so a file that had none gets none.
    const QByteArray tail = fromNothing ? QByteArray() : kTail;
    const QByteArray firstImage = imageOf(first) + tail, secondImage = imageOf(second) + tail;
    if (fromNothing)
      QFile::remove(path());
    else
      writeBytes(path(), firstImage);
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
      for (long n = 0;; ++n) ranking.kakikomi(n % 2 ? first : second);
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
    if (now == firstImage)
      ++firsts;
    else if (now == secondImage)
      ++seconds;
    else if (now.isEmpty() && fromNothing)
      ++empties;
    else
      ++others;
    // What killed saves left stays for the next child, whose save must clear it.
    const qsizetype left = entries().size() - entries().count(u"zevko.rnk"_s);
    mostTemporaries = std::max(mostTemporaries, left);
    killsLeavingOne += left > 0;
  }
  std::cout << "[ KILLS    ] " << kKills << " kills: " << firsts << " first list, " << seconds
            << " second list, " << empties << " empty file (started without one), " << others
            << " other contents; a temporary file left after " << killsLeavingOne
            << ", never more than " << mostTemporaries << "\n";
  EXPECT_EQ(others, 0);
  EXPECT_LE(mostTemporaries, 1) << entries().join(u' ').toStdString();
  EXPECT_GT(firsts + seconds, 0);
}

}  // namespace
}  // namespace tavrelo
