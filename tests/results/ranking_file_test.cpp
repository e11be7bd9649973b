#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>

#include "name_codec.h"
#include "ranking_file.h"
#include "ranking_fixtures.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::blankFile;
using testing::numberedFile;
using testing::readBytes;
using testing::recordBytes;
using testing::repeated;
using testing::writeBytes;

QByteArray sjis(const QString& name) { return encodeName(name).value(); }

TEST(RankingPath, AddsASeparatorOnlyWhenTheDirectoryLacksOne) {
  EXPECT_EQ(RankingFile::pathIn(u"/opt/tavrelo"_s), u"/opt/tavrelo/zevko.rnk"_s);
  EXPECT_EQ(RankingFile::pathIn(u"/opt/tavrelo/"_s), u"/opt/tavrelo/zevko.rnk"_s);
  EXPECT_EQ(RankingFile::pathIn(u"/"_s), u"/zevko.rnk"_s);
}

class RankingFileTest : public ::testing::Test {
 protected:
  QString path() const { return dir.filePath(u"zevko.rnk"_s); }
  RankingFile file() { return RankingFile(dir.path(), buffer); }

  QTemporaryDir dir;
  Seiseki buffer;
};

TEST_F(RankingFileTest, AMissingFileIsCreatedEmptyAndStaysEmptyUntilWritten) {
  RankingList list;
  list.rnkbyou[0] = 42;
  RankingFile ranking = file();
  ASSERT_TRUE(ranking.yomikomi(list));
  EXPECT_TRUE(QFileInfo::exists(path()));
  EXPECT_EQ(QFileInfo(path()).size(), 0);
  for (int i = 0; i < kRecordCount; ++i) {
    EXPECT_EQ(list.rnkbyou[i], 3600) << i;
    EXPECT_EQ(list.rnkname[i], u"          "_s) << i;
  }
  ranking.close();
  EXPECT_EQ(QFileInfo(path()).size(), 0);

  RankingFile again = file();
  ASSERT_TRUE(again.yomikomi(list));
  ASSERT_TRUE(again.kakikomi(list));
  again.close();
  // Empty entries are written back as 3600, never as 0, and still read as empty.
  EXPECT_EQ(readBytes(path()), repeated(recordBytes("", 3600), 30));
  RankingList reread;
  ASSERT_TRUE(file().yomikomi(reread));
  EXPECT_EQ(reread.rnkbyou, RankingList().rnkbyou);
}

TEST_F(RankingFileTest, ReadsEachRecordAsStoredAndAShortFileAsEmptyEntries) {
  const QByteArray image = recordBytes(sjis(u"ここです！"_s), 0) + recordBytes("ab", -5) +
                           QByteArray(10, '\0') + QByteArray("\xFF\x7F", 2) +
                           recordBytes("x\xFD", -1) + recordBytes("\x81 q", 0x1234) +
                           QByteArray("abcd");  // record 6 is cut short after its fourth byte
  writeBytes(path(), image);
  RankingList list;
  ASSERT_TRUE(file().yomikomi(list));
  const std::pair<std::int16_t, QString> expected[] = {
      {3600, u"ここです！"_s}, {-5, u"ab        "_s}, {32767, u"          "_s},
      {-1, u"x?        "_s}, {0x1234, u"? q       "_s}, {3600, u"abcd      "_s},
  };
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(list.rnkbyou[i], expected[i].first) << i;
    EXPECT_EQ(list.rnkname[i], expected[i].second) << i;
  }
  for (int i = 6; i < kRecordCount; ++i) {
    EXPECT_EQ(list.rnkbyou[i], 3600) << i;
    EXPECT_EQ(list.rnkname[i], u"          "_s) << i;
  }
  EXPECT_EQ(QFileInfo(path()).size(), image.size()) << "reading never writes";
}

TEST_F(RankingFileTest, KakikomiWritesEveryEntryByteForByte) {
  RankingList list;
  list.rnkname[0] = u"ここです！"_s;
  list.rnkbyou[0] = 187;
  list.rnkname[1] = u"aＡＢＣＤＥ"_s;
  list.rnkbyou[1] = 200;
  list.rnkname[2] = u"abcdefghijkl"_s;
  list.rnkbyou[2] = -7;
  list.rnkname[3] = u"ab        "_s;
  list.rnkname[4] = QString();
  list.rnkbyou[4] = 300;
  list.rnkname[29] = u"～"_s;
  list.rnkbyou[29] = 32767;
  RankingFile ranking = file();
  RankingList ignored;
  ASSERT_TRUE(ranking.yomikomi(ignored));
  ASSERT_TRUE(ranking.kakikomi(list));
  ranking.close();

  QByteArray expected = QByteArray::fromHex("82B182B182C582B78149") + QByteArray::fromHex("BB00");
  expected += QByteArray::fromHex("61826082618262826320") + QByteArray::fromHex("C800");
  expected += QByteArray("abcdefghij") + QByteArray::fromHex("F9FF");
  expected += recordBytes("ab", 3600) + recordBytes("", 300);
  expected += repeated(recordBytes("", 3600), 24);
  expected += QByteArray::fromHex("81602020202020202020FF7F");
  EXPECT_EQ(readBytes(path()).toHex(' '), expected.toHex(' '));
}

TEST_F(RankingFileTest, AListReadAndWrittenBackKeepsItsBytes) {
  QByteArray image = numberedFile();
  image.replace(12 * 6, 12, recordBytes(sjis(u"髙橋ｱ"_s), 99));
  image.replace(12 * 7, 12, recordBytes("tail  ", -300));
  writeBytes(path(), image);
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  ASSERT_TRUE(ranking.kakikomi(list));
  ranking.close();
  EXPECT_EQ(readBytes(path()).toHex(' '), image.toHex(' '));
}

TEST_F(RankingFileTest, BytesPastTheLastRecordAreLeftAlone) {
  const QByteArray tail = "0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ";
  writeBytes(path(), numberedFile() + tail);
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  list.rnkbyou[0] = 5;
  ASSERT_TRUE(ranking.kakikomi(list));
  QByteArray afterWrite = numberedFile() + tail;
  afterWrite.replace(10, 2, QByteArray::fromHex("0500"));
  EXPECT_EQ(readBytes(path()), afterWrite);

  ASSERT_TRUE(ranking.shokika());
  ranking.close();
  EXPECT_EQ(readBytes(path()), blankFile() + tail);
}

TEST_F(RankingFileTest, ShokikaBlanksAllThirtyRecordsWhateverTheList) {
  writeBytes(path(), numberedFile());
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  ASSERT_TRUE(ranking.shokika());
  ranking.close();
  EXPECT_EQ(readBytes(path()), blankFile());
  EXPECT_EQ(list.rnkbyou[0], 101) << "the list in memory is not changed";

  RankingList reread;
  ASSERT_TRUE(file().yomikomi(reread));
  EXPECT_EQ(reread.rnkbyou, RankingList().rnkbyou);
}

TEST_F(RankingFileTest, AFileThatCannotBeOpenedIsReportedAndNeverWritten) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"zevko.rnk"_s));
  RankingFile ranking = file();
  RankingList list;
  EXPECT_FALSE(ranking.yomikomi(list));
  EXPECT_FALSE(ranking.errorString().isEmpty());
  EXPECT_EQ(ranking.path(), path());
  EXPECT_EQ(list.rnkbyou, RankingList().rnkbyou);
  EXPECT_FALSE(ranking.kakikomi(list));
  EXPECT_FALSE(ranking.shokika());
  EXPECT_TRUE(QFileInfo(path()).isDir());
  EXPECT_TRUE(QDir(path()).isEmpty());
}

// A 360-byte device whose writes fail at one record.
class FailingDevice : public QIODevice {
 public:
  explicit FailingDevice(int failingRecord) : failingOffset_(12 * failingRecord) {
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
  }
  QByteArray bytes = QByteArray(360, 'x');
  qint64 size() const override { return bytes.size(); }

 protected:
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = std::min(max, bytes.size() - pos());
    std::copy_n(bytes.constData() + pos(), n, out);
    return n;
  }
  qint64 writeData(const char* in, qint64 n) override {
    if (pos() == failingOffset_) {
      setErrorString(u"disk on fire"_s);
      return -1;
    }
    bytes.replace(pos(), n, QByteArray(in, n));
    return n;
  }

 private:
  qint64 failingOffset_;
};

TEST(RecordWriting, ARecordThatFailsIsSkippedAndTheRestAreStillWritten) {
  RankingList list;
  for (int i = 0; i < kRecordCount; ++i) list.rnkname[i] = u"n"_s + QString::number(i);
  FailingDevice device(2);
  Seiseki buffer;
  const WriteResult result = writeList(device, buffer, list);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(result.reason, u"disk on fire"_s);
  for (int i = 0; i < kRecordCount; ++i) {
    const QByteArray expected = i == 2 ? QByteArray(12, 'x') : recordBytes("n" + QByteArray::number(i), 3600);
    EXPECT_EQ(device.bytes.mid(12 * i, 12), expected) << "record " << i + 1;
  }

  FailingDevice blank(29);
  const WriteResult blanked = writeBlank(blank, buffer);
  EXPECT_EQ(blanked.failed, 1);
  EXPECT_EQ(blank.bytes.left(348), blankFile().left(348));
}

// Lowers this process's file size limit for one test; writes past it fail with EFBIG
// instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : handler_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, handler_);
  }

 private:
  rlimit old_{};
  sighandler_t handler_;
};

TEST_F(RankingFileTest, ADiskThatFillsAtTheLastRecordIsReported) {
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  {
    // Room for 29 records and 2 bytes: only the last record fails, and it must not
    // wait in a buffer until closing, where no one would hear of it.
    const FileSizeLimit limit(350);
    EXPECT_FALSE(ranking.kakikomi(list));
    EXPECT_FALSE(ranking.errorString().isEmpty());
  }
  EXPECT_EQ(readBytes(path()).left(348), repeated(recordBytes("", 3600), 29));
  EXPECT_LE(QFileInfo(path()).size(), 350);
  EXPECT_TRUE(ranking.kakikomi(list)) << "the same open file takes the write once there is room";
  ranking.close();
  EXPECT_EQ(QFileInfo(path()).size(), 360);
}

}  // namespace
}  // namespace tavrelo
