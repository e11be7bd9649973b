// Two copies of the game saving in one folder, each a process of its own (on Windows a
// thread) on the real save path: a record a save reported as saved is in the file afterwards,
// whichever order the copies read and write in, and no save fails for a temporary file another copy
// removed.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <future>
#include <semaphore>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <iostream>

#include "ranking_file.h"
#include "ranking_fixtures.h"
#include "record_bytes.h"
#include "save_now.h"
#include "saved_folder.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::readBytes;
using testing::recordBytes;
using testing::repeated;
using testing::storeNow;
using testing::writeBytes;

// What one copy's saves came to, handed from its process through a pipe.
struct Tally {
  int saved = 0;
  int pushedOut = 0;
  int failed = 0;
  int lost = 0;  // saved, yet missing from the file read right after
};

#ifdef _WIN32
// Windows: each copy a thread of its own. The folder's lock there is a mutex, which the
// system hands to one thread at a time as to one process, and each copy opens its own
// handles, which the other's replacement must get past as another process's.
class Copy {
 public:
  explicit Copy(const std::function<Tally()>& work)
      : result_(std::async(std::launch::async, work)) {}
  Tally wait() { return result_.get(); }

 private:
  std::future<Tally> result_;
};

struct Signal {
  void give() { given.release(); }
  void take() { given.acquire(); }
  std::counting_semaphore<> given{0};
};
#else
// Runs `work` in a child process and hands its tally back on `wait`.
class Copy {
 public:
  explicit Copy(const std::function<Tally()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) qFatal("pipe");
    pid_ = ::fork();
    if (pid_ < 0) qFatal("fork");
    if (pid_ == 0) {
      ::close(fds[0]);
      const Tally tally = work();
      (void)!::write(fds[1], &tally, sizeof tally);
      _exit(0);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  Tally wait() {
    Tally tally;
    tally.failed = ::read(out_, &tally, sizeof tally) == sizeof tally ? tally.failed : 1;
    ::close(out_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return tally;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// A one-byte signal between processes.
struct Signal {
  Signal() {
    if (::pipe(fds) != 0) qFatal("pipe");
  }
  ~Signal() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  void give() { (void)!::write(fds[1], "s", 1); }
  void take() {
    char s;
    (void)!::read(fds[0], &s, 1);
  }
  int fds[2];
};
#endif

Tally tallyOf(RankingFile::Stored stored) {
  Tally tally;
  tally.saved = stored == RankingFile::Stored::Saved;
  tally.pushedOut = stored == RankingFile::Stored::PushedOut;
  tally.failed = stored == RankingFile::Stored::Failed;
  return tally;
}

class ConcurrentSaveTest : public ::testing::Test {
 protected:
  QString path() const { return RankingFile::pathIn(dir.path()); }
  // The records of category c as the file holds them.
  QByteArray category(int c) const { return readBytes(path()).mid(60 * c, 60); }
  QStringList leftovers() const {
    return testing::leftoversOf(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        {u"zevko.rnk"_s});
  }

  // In memory where the system has such a folder: a flush there costs nothing, so
  // many rounds fit in a few seconds, and the copies meet as often as on a disk.
  static QString scratch() {
    const QString shm = u"/dev/shm"_s;
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + u"/tavrelo-XXXXXX"_s
                                                                 : QString();
  }
  QTemporaryDir dir = scratch().isEmpty() ? QTemporaryDir() : QTemporaryDir(scratch());
};

const QByteArray kEmpty = recordBytes("", 3600);

// Copy A's results window is open (the list read) while copy B is solved and saves a
// better time; then A leaves with 戻る. Every tenth round the category already holds
// four better times, so B takes the last place and A's time is told to be pushed out.
TEST_F(ConcurrentSaveTest, AWindowLeftOpenKeepsWhatAnotherCopySavedMeanwhile) {
  constexpr int kRounds = 200;
  int lost = 0, boxes = 0, failed = 0, boxRounds = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const bool crowded = round % 10 == 0;
    boxRounds += crowded;
    const QByteArray four = recordBytes("c1", 10) + recordBytes("c2", 11) + recordBytes("c3", 12) +
                            recordBytes("c4", 13);
    writeBytes(path(), crowded ? four + repeated(recordBytes("", 0), 26) : QByteArray());
    Signal opened, go;
    auto saveOne = [this](std::int16_t time, const char* name, Signal* before, Signal* wait) {
      Seiseki buffer;
      RankingFile ranking(dir.path(), buffer);
      RankingList list;
      if (!ranking.yomikomi(list)) return tallyOf(RankingFile::Stored::Failed);
      if (before) before->give();
      if (wait) wait->take();
      return tallyOf(storeNow(ranking, RankingFile::NewEntry{0, time, QString::fromLatin1(name)}));
    };
    Copy a([&] { return saveOne(500, "A", &opened, &go); });
    opened.take();
    const Tally b = Copy([&] { return saveOne(400, "B", nullptr, nullptr); }).wait();
    go.give();
    const Tally fromA = a.wait();

    const QByteArray expected =
        crowded ? four + recordBytes("B", 400)
                : recordBytes("B", 400) + recordBytes("A", 500) + repeated(kEmpty, 3);
    EXPECT_EQ(category(0).toHex(' '), expected.toHex(' '));
    lost += (b.saved && !category(0).contains(recordBytes("B", 400))) +
            (fromA.saved && !category(0).contains(recordBytes("A", 500)));
    boxes += fromA.pushedOut;
    failed += b.failed + fromA.failed;
    EXPECT_EQ(fromA.pushedOut, crowded);
  }
  std::cout << "[ OPEN     ] " << kRounds << " rounds of a window left open: " << lost
            << " saved records lost, " << failed << " saves failed, " << boxes
            << " pushed-out boxes in " << boxRounds << " rounds made to show one\n";
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(leftovers(), QStringList());
}

// Two copies save as fast as they can, each a new first place in its own category;
// after every save a copy reads the file and finds its last five times there in order.
TEST_F(ConcurrentSaveTest, SavesAtTheSameMomentLoseNothing) {
  constexpr int kSaves = 500;
  Signal start;
  auto loop = [this, &start](int c) {
    start.take();
    Tally tally;
    std::array<QByteArray, kPlacesPerCategory> mine;
    mine.fill(kEmpty);
    for (int i = 0; i < kSaves; ++i) {
      const auto time = static_cast<std::int16_t>(3000 - i);
      const QByteArray name = "P" + QByteArray::number(c) + "-" + QByteArray::number(i);
      Seiseki buffer;
      RankingFile ranking(dir.path(), buffer);
      RankingList list;
      RankingFile::Stored stored = RankingFile::Stored::Failed;
      if (ranking.yomikomi(list))
        stored = storeNow(ranking, RankingFile::NewEntry{c, time, QString::fromLatin1(name)});
      const Tally one = tallyOf(stored);
      tally.saved += one.saved;
      tally.pushedOut += one.pushedOut;
      tally.failed += one.failed;
      if (one.failed)
        std::cerr << "copy " << c << ": " << qPrintable(ranking.errorString()) << "\n";
      if (!one.saved) continue;
      std::move_backward(mine.begin(), mine.end() - 1, mine.end());
      mine[0] = recordBytes(name, time);
      tally.lost += category(c) != mine[0] + mine[1] + mine[2] + mine[3] + mine[4];
    }
    return tally;
  };
  Copy first([&] { return loop(0); });
  Copy second([&] { return loop(1); });
  start.give();
  start.give();
  const Tally a = first.wait(), b = second.wait();
  std::cout << "[ PARALLEL ] " << 2 * kSaves << " saves from two copies at once: " << a.saved
            << " + " << b.saved << " saved, " << a.lost + b.lost << " saved records lost, "
            << a.failed + b.failed << " failed, " << a.pushedOut + b.pushedOut << " pushed out\n";
  EXPECT_EQ(a.saved + b.saved, 2 * kSaves);
  EXPECT_EQ(a.lost + b.lost, 0);
  EXPECT_EQ(a.failed + b.failed, 0);
  EXPECT_EQ(leftovers(), QStringList());
  for (int c = 0; c < 2; ++c) {
    QByteArray last;
    for (int i = kSaves - 1; i >= kSaves - kPlacesPerCategory; --i)
      last += recordBytes("P" + QByteArray::number(c) + "-" + QByteArray::number(i),
                          static_cast<std::int16_t>(3000 - i));
    EXPECT_EQ(category(c).toHex(' '), last.toHex(' ')) << "category " << c;
  }
}

}  // namespace
}  // namespace tavrelo
