/*
 * Checks byte for byte what RankingFile reads, creates, saves and blanks. A fixture test puts an
 * image in a fresh temporary folder, loads it with yomikomi, changes the file through storeNow or
 * shokikaNow, then compares the bytes on disk with records built by hand. A record is twelve
 * bytes, ten of name and two of time with the low byte first, and five records make a category.
 */
#include "ranking_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "name_codec.h"
#include "ranking_fixtures.h"
#include "save_now.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::blankFile;
using testing::numberedFile;
using testing::readBytes;
using testing::recordBytes;
using testing::repeated;
using testing::shokikaNow;
using testing::storeNow;
using testing::writeBytes;

// encodeName gives nothing when it has no converter; value() then throws, so the test fails
// instead of comparing with an empty name.
QByteArray sjis(const QString& name) { return encodeName(name).value(); }

TEST(RankingPath, AddsASeparatorOnlyWhenTheDirectoryLacksOne) {
  EXPECT_EQ(RankingFile::pathIn(u"/opt/tavrelo"_s), u"/opt/tavrelo/zevko.rnk"_s);
  EXPECT_EQ(RankingFile::pathIn(u"/opt/tavrelo/"_s), u"/opt/tavrelo/zevko.rnk"_s);
  EXPECT_EQ(RankingFile::pathIn(u"/"_s), u"/zevko.rnk"_s);
}

// Gives a test its own folder, removed when the test ends. file() makes a new RankingFile on the
// same path and buffer at each call, so a test can load again what an earlier object saved.
class RankingFileTest : public ::testing::Test {
 protected:
  QString path() const { return dir.filePath(u"zevko.rnk"_s); }
  RankingFile file() { return RankingFile(dir.path(), buffer); }

  QTemporaryDir dir;
  Seiseki buffer;
};

TEST_F(RankingFileTest, AMissingFileIsCreatedEmptyAndStaysEmptyUntilWritten) {
  RankingList list;
  // A leftover time that loading has to overwrite: the loop below expects 3600 here too.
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
  // Even without a new entry a save writes all thirty records, so the file grows from 0 to 360
  // bytes.
  ASSERT_EQ(storeNow(again, std::nullopt), RankingFile::Stored::Saved);
  again.close();
  // Empty entries are written back as 3600, never as 0, and still read as empty.
  EXPECT_EQ(readBytes(path()), repeated(recordBytes("", 3600), 30));
  RankingList reread;
  ASSERT_TRUE(file().yomikomi(reread));
  EXPECT_EQ(reread.rnkbyou, RankingList().rnkbyou);
}

TEST_F(RankingFileTest, ReadsEachRecordAsStoredAndAShortFileAsEmptyEntries) {
  // Time 0 reads as 3600, ten zero bytes read as spaces, and FF 7F is 32767. FD starts no
  // character and 81 before a space makes no pair, so each reads as one question mark and the
  // space is kept.
  const QByteArray image = recordBytes(sjis(u"ここです！"_s), 0) + recordBytes("ab", -5) +
                           QByteArray(10, '\0') + QByteArray("\xFF\x7F", 2) +
                           recordBytes("x\xFD", -1) + recordBytes("\x81 q", 0x1234) +
                           QByteArray("abcd");  // record 6 is cut short after its fourth byte
  writeBytes(path(), image);
  RankingList list;
  ASSERT_TRUE(file().yomikomi(list));
  const std::pair<std::int16_t, QString> expected[] = {
      {3600, u"ここです！"_s}, {-5, u"ab        "_s},     {32767, u"          "_s},
      {-1, u"x?        "_s},   {0x1234, u"? q       "_s}, {3600, u"abcd      "_s},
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

// Each new entry, stored into a file of empty entries (or of the longest times, for
// the longest time), lands byte for byte as the first record of its category.
TEST_F(RankingFileTest, StoreWritesTheNewEntryByteForByte) {
  // The last two bytes are the time: 187 is BB 00 and -7 is F9 FF. A shorter name is filled up
  // with spaces, so the one cut after nine bytes gets a single 20.
  const struct {
    QString name;
    std::int16_t time;
    int category;
    QByteArray record;
  } cases[] = {
      {u"ここです！"_s, 187, 0, QByteArray::fromHex("82B182B182C582B78149BB00")},
      // Cut at ten bytes: the last full-width letter does not fit whole.
      {u"aＡＢＣＤＥ"_s, 200, 1, QByteArray::fromHex("61826082618262826320C800")},
      {u"abcdefghijkl"_s, -7, 2, QByteArray("abcdefghij") + QByteArray::fromHex("F9FF")},
      {u"ab        "_s, 3600, 3, recordBytes("ab", 3600)},
      {QString(), 300, 4, recordBytes("", 300)},
      {u"～"_s, 32767, 5, QByteArray::fromHex("81602020202020202020FF7F")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // A tie goes above the entries already listed, so 3600 takes first place among 3600s. 32767
    // would not enter such a list and needs one filled with 32767.
    const QByteArray empty = recordBytes("", c.time == 32767 ? 32767 : 3600);
    writeBytes(path(), repeated(empty, 30));
    RankingFile ranking = file();
    RankingList ignored;
    ASSERT_TRUE(ranking.yomikomi(ignored));
    EXPECT_EQ(storeNow(ranking, RankingFile::NewEntry{c.category, c.time, c.name}),
              RankingFile::Stored::Saved);
    ranking.close();
    QByteArray expected = repeated(empty, 30);
    // A category takes 60 bytes, so category 5 starts at byte 300. The entries pushed down equal
    // their neighbours, which leaves one record changed.
    expected.replace(60 * c.category, 12, c.record);
    EXPECT_EQ(readBytes(path()).toHex(' '), expected.toHex(' '));
  }
}

TEST_F(RankingFileTest, AListReadAndWrittenBackKeepsItsBytes) {
  QByteArray image = numberedFile();
  // Category 1 now runs 106, 99, -300, 109, 110, so a save that sorted the list would show.
  image.replace(12 * 6, 12, recordBytes(sjis(u"髙橋ｱ"_s), 99));
  image.replace(12 * 7, 12, recordBytes("tail  ", -300));
  writeBytes(path(), image);
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  ASSERT_EQ(storeNow(ranking, std::nullopt), RankingFile::Stored::Saved);
  ranking.close();
  EXPECT_EQ(readBytes(path()).toHex(' '), image.toHex(' '));
}

TEST_F(RankingFileTest, BytesPastTheLastRecordAreLeftAlone) {
  const QByteArray tail = "0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ";
  writeBytes(path(), numberedFile() + tail);
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  ASSERT_EQ(storeNow(ranking, RankingFile::NewEntry{0, 5, u"r00"_s}), RankingFile::Stored::Saved);
  // Time 5 beats 101: the first four records, 48 bytes, move down one place and r05 in bytes 48 to
  // 59 drops out.
  EXPECT_EQ(readBytes(path()),
            recordBytes("r00", 5) + numberedFile().left(48) + numberedFile().mid(60) + tail);

  ASSERT_TRUE(shokikaNow(ranking));
  ranking.close();
  EXPECT_EQ(readBytes(path()), blankFile() + tail);
}

TEST_F(RankingFileTest, ShokikaBlanksAllThirtyRecordsWhateverTheList) {
  writeBytes(path(), numberedFile());
  RankingFile ranking = file();
  RankingList list;
  ASSERT_TRUE(ranking.yomikomi(list));
  ASSERT_TRUE(shokikaNow(ranking));
  ranking.close();
  // Blank records hold time 0, where a saved empty entry holds 3600; both read back as 3600.
  EXPECT_EQ(readBytes(path()), blankFile());
  EXPECT_EQ(list.rnkbyou[0], 101) << "the list in memory is not changed";

  RankingList reread;
  ASSERT_TRUE(file().yomikomi(reread));
  EXPECT_EQ(reread.rnkbyou, RankingList().rnkbyou);
}

TEST_F(RankingFileTest, AFileThatCannotBeOpenedIsReportedAndNeverWritten) {
  // A folder under the file's name cannot be opened as a file even by root, whom file permissions
  // would not stop.
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"zevko.rnk"_s));
  RankingFile ranking = file();
  RankingList list;
  EXPECT_FALSE(ranking.yomikomi(list));
  EXPECT_FALSE(ranking.errorString().isEmpty());
  EXPECT_EQ(ranking.path(), path());
  EXPECT_EQ(list.rnkbyou, RankingList().rnkbyou);
  EXPECT_EQ(storeNow(ranking, RankingFile::NewEntry{0, 5, u"x"_s}), RankingFile::Stored::Failed);
  EXPECT_FALSE(shokikaNow(ranking));
  EXPECT_TRUE(QFileInfo(path()).isDir());
  EXPECT_TRUE(QDir(path()).isEmpty());
}

}  // namespace
}  // namespace tavrelo
