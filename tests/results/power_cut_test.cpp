// A power cut right after a save that reported success: once the disk comes back, the
// new list is there. An ext4 image on a loop device stands for the disk; shutting it
// down without flushing its journal loses, as a cut would, everything the save had
// not made durable. Needs root and a free loop device, and skips without them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/types.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <iostream>

#include "ranking_file.h"
#include "ranking_fixtures.h"
#include "ranking_merge.h"
#include "save_now.h"

// The kernel's names; the headers of this system may not have them yet.
#ifndef EXT4_IOC_SHUTDOWN
#define EXT4_IOC_SHUTDOWN _IOR('X', 125, __u32)
#endif
#ifndef EXT4_GOING_FLAGS_NOLOGFLUSH
#define EXT4_GOING_FLAGS_NOLOGFLUSH 0x2
#endif

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::numberedFile;
using testing::readBytes;
using testing::storeNow;
using testing::writeBytes;

// Runs a system tool; what went wrong, or nothing.
QString run(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(program, arguments);
  if (!tool.waitForFinished(30000)) return program + u": "_s + tool.errorString();
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return program + u": "_s + QString::fromLocal8Bit(tool.readAll()).trimmed();
  return {};
}

// The image mounted at a folder, unmounted at the latest when the test ends.
class Disk {
 public:
  Disk(const QString& image, const QString& folder) : image_(image), folder_(folder) {}
  ~Disk() { unmount(); }
  QString mount() {
    const QString why = run(u"mount"_s, {u"-t"_s, u"ext4"_s, u"-o"_s, u"loop"_s, image_, folder_});
    mounted_ = why.isEmpty();
    return why;
  }
  QString unmount() {
    if (!mounted_) return {};
    mounted_ = false;
    return run(u"umount"_s, {folder_});
  }

 private:
  QString image_, folder_;
  bool mounted_ = false;
};

QByteArray imageOf(const RankingList& list) {
  QByteArray image;
  Seiseki buffer;
  writeList(image, buffer, list);
  return image;
}

TEST(PowerCut, ASaveThatReportedSuccessIsThereAfterACutRightAfterIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a file system image";
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString image = scratch.filePath(u"disk.img"_s);
  const QString disk = scratch.filePath(u"disk"_s);
  ASSERT_TRUE(QDir().mkpath(disk));
  {
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(16 * 1024 * 1024));
  }
  if (const QString why = run(u"mkfs.ext4"_s, {u"-q"_s, u"-F"_s, image}); !why.isEmpty())
    GTEST_SKIP() << "cannot make an ext4 image: " << why.toStdString();
  Disk mounted(image, disk);

  constexpr int kRounds = 12;
  int kept = 0, lost = 0, other = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    if (const QString why = mounted.mount(); !why.isEmpty()) {
      if (round == 0) GTEST_SKIP() << "no loop device to be had: " << why.toStdString();
      FAIL() << why.toStdString();
    }
    // The old list on the disk for sure.
    writeBytes(RankingFile::pathIn(disk), numberedFile());
    ASSERT_EQ(run(u"sync"_s, {u"-f"_s, disk}), QString());

    RankingList list;
    QByteArray saved;
    {
      Seiseki buffer;
      RankingFile ranking(disk, buffer);
      ASSERT_TRUE(ranking.yomikomi(list));
      placeInList(list, 0, std::int16_t(round + 1));
      list.rnkname[0] = u"cut"_s;
      ASSERT_EQ(storeNow(ranking, RankingFile::NewEntry{0, std::int16_t(round + 1), u"cut"_s}),
                RankingFile::Stored::Saved)
          << ranking.errorString().toStdString();
      // The cut, the moment the save says it is done.
      const int root = ::open(QFile::encodeName(disk).constData(), O_RDONLY | O_DIRECTORY);
      ASSERT_GE(root, 0);
      __u32 how = EXT4_GOING_FLAGS_NOLOGFLUSH;
      const int shutDown = ::ioctl(root, EXT4_IOC_SHUTDOWN, &how);
      const int error = errno;
      ::close(root);
      ranking.close();
      if (shutDown != 0) {
        mounted.unmount();
        GTEST_SKIP() << "this kernel cannot shut ext4 down: " << std::strerror(error);
      }
    }
    ASSERT_EQ(mounted.unmount(), QString());
    ASSERT_EQ(mounted.mount(), QString());
    const QByteArray after = readBytes(RankingFile::pathIn(disk));
    if (after == imageOf(list))
      ++kept;
    else if (after == numberedFile())
      ++lost;
    else
      ++other;
    ASSERT_EQ(mounted.unmount(), QString());
  }
  std::cout << "[ CUTS     ] " << kRounds << " cuts right after a save: " << kept << " new list, "
            << lost << " old list, " << other << " anything else\n";
  EXPECT_EQ(kept, kRounds);
}

}  // namespace
}  // namespace tavrelo
