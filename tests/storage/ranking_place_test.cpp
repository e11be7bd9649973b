// Where the ranking file is kept, and the report when it cannot be, for the permissions
// an ordinary user meets: the tests run as one (see CMakeLists.txt), since root may
// write anywhere.
#include "ranking_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sstream>

#include "accounts.h"
#include "platform.h"
#include "ranking_file.h"
#include "saved_folder.h"
#include "scripted_platform.h"
#include "unkept_times.h"

namespace {

// Builds throwaway folder trees, asks rankingPlace which directory should hold the ranking file,
// and checks both the answer and what was left on disk. Other tests feed perUserDirectory its
// environment values directly, and pass a RankingPlace on to reportUnkeptTimes to see what the
// player is told. The permission constants, byte contents and helpers here serve the tests below,
// in both namespaces. Some tests change things that outlast a single check, such as folder modes,
// the accounts() object and the current directory, so each puts them back before the temporary
// folders go or a later test runs.
constexpr auto kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// The execute bits let the folder be entered, so files inside can still be reached while entries
// can be neither added nor removed.
constexpr auto kReadOnlyDir =
    kReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
constexpr auto kWritable = kReadOnly | QFileDevice::WriteOwner;

// Best times beside the program, and others the player already keeps.
const QByteArray kBeside = QByteArray("beside    \x05\x00", 12).repeated(30) + "and a tail";
// The explicit length of 12 keeps the trailing zero byte, which a plain C string would drop.
// Thirty repeats make 360 bytes; kBeside has 10 more for its tail, so a copy that stops at the
// repeated part would differ.
const QByteArray kPerUser = QByteArray("per user  \x07\x00", 12).repeated(30);

// One row: the state of both places before the call, then the expected outcome. expectCopy is
// looked at only when perUserFileBefore is false, since a file already there must be left as it
// was.
struct Case {
  const char* what;
  bool directoryWritable;
  // What stands at the ranking file's path beside the program. UnreadableFile gives its owner
  // write permission but not read.
  enum { NoFile, WritableFile, ReadOnlyFile, UnreadableFile, Fifo } file;
  bool perUserFileBefore;
  bool expectProgramDirectory;
  bool expectCopy;  // the per-user file starts as a copy of the one beside the program
};

// Returns a marker rather than empty bytes when the file cannot be opened, so a missing or
// unreadable file is not mistaken for an empty one.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed ASSERT leaves only this helper: the calling test is marked failed but carries on.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

TEST(RankingPlace, ProgramDirectoryWhenTheUserMayWriteTheFileThereElsePerUser) {
  // Root passes over permission bits, so the read-only rows would see writable places and fail for
  // the wrong reason.
  ASSERT_FALSE(QFileInfo(QStringLiteral("/")).isWritable()) << "must run as an ordinary user";
  const Case cases[] = {
      {"writable directory, no file yet", true, Case::NoFile, false, true, false},
      {"writable directory and file", true, Case::WritableFile, false, true, false},
      {"writable directory, read-only file", true, Case::ReadOnlyFile, false, false, true},
      {"read-only directory, no file", false, Case::NoFile, false, false, false},
      {"read-only directory, writable file", false, Case::WritableFile, false, false, true},
      {"read-only directory and file, per-user file there", false, Case::ReadOnlyFile, true, false,
       false},
      {"read-only directory, file nobody may read", false, Case::UnreadableFile, false, false,
       false},
      // Never opened: reading it would wait for a writer.
      {"read-only directory, FIFO", false, Case::Fifo, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath(QStringLiteral("program"));
    // Only the path is composed here. The folder is left unmade so that the check after the call
    // can tell whether rankingPlace made it.
    const QString perUser = root.filePath(QStringLiteral("data/tavrelo"));
    const QString besideFile = tavrelo::RankingFile::pathIn(program);
    const QString perUserFile = tavrelo::RankingFile::pathIn(perUser);
    ASSERT_TRUE(QDir().mkpath(program));
    if (c.file == Case::Fifo) {
      // Mode 0444 lets the owner read it, so permissions alone would not stop an attempt to open
      // it.
      ASSERT_EQ(mkfifo(QFile::encodeName(besideFile).constData(), 0444), 0);
    } else if (c.file != Case::NoFile) {
      write(besideFile, kBeside);
      // The last branch is UnreadableFile. The mode is set after the contents are written, because
      // a read-only file could not be opened for writing.
      const auto mode = c.file == Case::WritableFile   ? kWritable
                        : c.file == Case::ReadOnlyFile ? kReadOnly
                                                       : QFileDevice::WriteOwner;
      ASSERT_TRUE(QFile::setPermissions(besideFile, mode));
    }
    struct stat before {};
    if (c.perUserFileBefore) {
      ASSERT_TRUE(QDir().mkpath(perUser));
      write(perUserFile, kPerUser);
      ASSERT_EQ(::stat(QFile::encodeName(perUserFile).constData(), &before), 0);
    }
    // Done last: once the folder is read-only, the file beside the program could no longer be
    // created in it.
    if (!c.directoryWritable) {
      ASSERT_TRUE(QFile::setPermissions(program, kReadOnlyDir));
    }

    // A FIFO opened for reading would hang here; the alarm ends the test instead.
    alarm(20);
    const QString chosen = tavrelo::rankingPlace(program, perUser).directory;
    // Cancels the pending alarm, which would otherwise end the process during a later row or test.
    alarm(0);

    EXPECT_EQ(chosen.toStdString(), (c.expectProgramDirectory ? program : perUser).toStdString());
    // The per-user directory is made only when it is used.
    EXPECT_EQ(QFileInfo(perUser).isDir(), !c.expectProgramDirectory);
    // Equal bytes alone would not show that the file was left alone. A changed inode would reveal
    // a replacement by rename, and a changed modification time a rewrite in place.
    if (c.perUserFileBefore) {
      struct stat after {};
      ASSERT_EQ(::stat(QFile::encodeName(perUserFile).constData(), &after), 0);
      EXPECT_EQ(readAll(perUserFile), kPerUser);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_TRUE(after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
                  after.st_mtim.tv_nsec == before.st_mtim.tv_nsec);
    } else if (c.expectCopy) {
      EXPECT_TRUE(readAll(perUserFile) == kBeside) << "a byte-for-byte copy";
      // Matters most for the read-only original: its mode must not be carried over to the copy.
      EXPECT_TRUE(QFileInfo(perUserFile).isWritable()) << "new times can be kept";
      // Hidden entries are listed too, so a temporary file left behind by the copying would show
      // up.
      const QStringList made =
          QDir(perUser).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
      EXPECT_EQ(made, tavrelo::testing::withLock({tavrelo::RankingFile::kFileName}));
    } else {
      // Reached when the program directory was chosen, or when there was nothing that could be
      // copied: no file, an unreadable one or a FIFO.
      EXPECT_FALSE(QFileInfo::exists(perUserFile));
    }
    QFile::setPermissions(program, kReadOnlyDir | QFileDevice::WriteOwner);  // so it can be removed
    // The other kinds are left out because readAll would give its marker for an unreadable file
    // and would wait on a FIFO.
    if (c.file == Case::WritableFile || c.file == Case::ReadOnlyFile) {
      EXPECT_TRUE(readAll(besideFile) == kBeside) << "the file beside the program is only read";
    }
  }
}

// Nothing under the temporary root exists beforehand, so four levels, from home down to tavrelo,
// have to be made.
TEST(RankingPlace, MissingProgramDirectoryGoesToThePerUserPlaceMadeWithItsParents) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString perUser = root.filePath(QStringLiteral("home/.local/share/tavrelo"));
  EXPECT_EQ(
      tavrelo::rankingPlace(root.filePath(QStringLiteral("gone")), perUser).directory.toStdString(),
      perUser.toStdString());
  EXPECT_TRUE(QFileInfo(perUser).isDir());
}

}  // namespace

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(RankingPlace, PerUserFolderIsUnderAnAbsoluteXdgDataHomeElseUnderTheHome) {
  // Each row keeps the same home and folder name and varies only the first argument. An absolute
  // /data/player takes the place of the home's .local/share, giving /data/player/tavrelo.
  const struct {
    const char* xdgDataHome;
    QString expected;
  } cases[] = {
      {"/data/player", u"/data/player/tavrelo"_s},
      {"", u"/home/player/.local/share/tavrelo"_s},
      // Relative: taken from wherever the game was started, so ignored.
      {"data", u"/home/player/.local/share/tavrelo"_s},
      {"./data", u"/home/player/.local/share/tavrelo"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdgDataHome);
    EXPECT_EQ(perUserDirectory(c.xdgDataHome, u"/home/player"_s, u"tavrelo"_s).toStdString(),
              c.expected.toStdString());
  }
}

// HOME unset, empty or relative, as under cron, env -i or a broken login, gives the
// home the password database knows; the start-up box speaks only when it knows none
// either, and then nothing is made anywhere.
TEST(RankingPlace, WithoutAnAbsoluteHomeThePasswordDatabaseGivesIt) {
  Accounts& system = accounts();
  // A copy of the real lookup, kept because accounts() hands out an object shared with the other
  // tests.
  const auto homeOf = system.homeOf;
  const struct {
    const char* what;
    QString home;       // HOME
    QByteArray listed;  // the password database's home
    QString expected;
  } cases[] = {
      {"HOME set", u"/home/env"_s, "/home/listed", u"/home/env/.local/share/tavrelo"_s},
      {"HOME unset or empty", QString(), "/home/listed", u"/home/listed/.local/share/tavrelo"_s},
      {"HOME relative", u"home/env"_s, "/home/listed", u"/home/listed/.local/share/tavrelo"_s},
      {"HOME unset and none listed", QString(), "", QString()},
      {"HOME unset and a relative one listed", QString(), "listed", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers only for the effective user, so a lookup with another id gets no home and the rows
    // that rely on /home/listed fail. The lambda refers to this row's c, so it must not outlive
    // the loop.
    system.homeOf = [&](uid_t uid) { return uid == ::geteuid() ? c.listed : QByteArray(); };
    EXPECT_EQ(perUserDirectory("", c.home, u"tavrelo"_s).toStdString(), c.expected.toStdString());
  }
  system.homeOf = homeOf;

  // The process moves into an empty folder, so that anything created through an empty or relative
  // path lands where the listing below will find it.
  QTemporaryDir cwd;
  ASSERT_TRUE(cwd.isValid());
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(cwd.path()));
  // With no program directory and no per-user path, there is no place left to choose.
  const RankingPlace place = rankingPlace(cwd.filePath(u"gone"_s), QString());
  RankingList list;
  Seiseki buffer;
  const bool opened = RankingFile(place.directory, buffer).yomikomi(list);
  // Moved back before the checks, and before the temporary folder is removed.
  QDir::setCurrent(started);
  EXPECT_EQ(place.problem.toStdString(), "ホームフォルダがわかりません。");
  EXPECT_FALSE(opened) << "the results window finds no folder";
  EXPECT_EQ(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList())
      << "nothing is made where the game was started";
  testing::ScriptedPlatform scripted;
  std::ostringstream log;
  bool wentOn = false;
  // The return value is false when something had to be reported, and true when there was nothing
  // to say.
  EXPECT_FALSE(reportUnkeptTimes(
      scripted.platform(), place, [&] { wentOn = true; }, log));
  EXPECT_TRUE(wentOn) << "the start goes on once the box has closed";
  ASSERT_EQ(scripted.boxes.size(), 1u);
  // No folder is known to name, so the box has no empty line where one would be.
  EXPECT_EQ(scripted.boxes[0].text.toStdString(),
            "成績一覧を保存するフォルダを用意できませんでした。\nホームフォルダがわかりません。\n"
            "記録は保存されません。");
  EXPECT_EQ(log.str(), "tavrelo: best times will not be kept: ホームフォルダがわかりません。\n");
}

// Told at start-up, before any game: one box and one line, both naming the folder and
// what the system said; a folder that can be used says nothing.
TEST(RankingPlace, APerUserFolderThatCannotBeMadeIsReportedWithItsRealReason) {
  enum Obstacle { None, ReadOnlyParent, FileInTheWay, OthersMayWrite };
  const struct {
    const char* what;
    Obstacle obstacle;
    // System errors are taken from qt_error_string, as their wording can differ between systems.
    // The last row expects the game's own text, since no system call fails there.
    QString reason;
  } cases[] = {
      {"nothing in the way", None, QString()},
      {"a parent the player may not write in", ReadOnlyParent, qt_error_string(EACCES)},
      {"a file where a parent should be", FileInTheWay, qt_error_string(ENOTDIR)},
      {"the folder there already, writable by others", OthersMayWrite,
       u"他のユーザーも書き換えられるフォルダです。"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString share = root.filePath(u"home/.local/share"_s);
    const QString perUser = share + u"/tavrelo"_s;
    // Only home is made, so .local is the first level rankingPlace has to create, and the first
    // two obstacles are placed right there.
    ASSERT_TRUE(QDir().mkpath(root.filePath(u"home"_s)));
    switch (c.obstacle) {
      case None: break;
      case ReadOnlyParent:
        ASSERT_TRUE(QFile::setPermissions(root.filePath(u"home"_s), kReadOnlyDir));
        break;
      case FileInTheWay: write(root.filePath(u"home/.local"_s), "a file"); break;
      case OthersMayWrite:
        ASSERT_TRUE(QDir().mkpath(perUser));
        // An explicit chmod, because the umask would normally strip the write bits for others from
        // a newly made folder.
        ASSERT_EQ(::chmod(QFile::encodeName(perUser).constData(), 0777), 0);
        break;
    }

    const RankingPlace place = rankingPlace(root.filePath(u"gone"_s), perUser);
    testing::ScriptedPlatform scripted;
    std::ostringstream log;
    bool wentOn = false;
    const bool quiet = reportUnkeptTimes(
        scripted.platform(), place, [&] { wentOn = true; }, log);
    EXPECT_TRUE(wentOn) << "the start goes on once the box has closed";
    // Write permission comes back before the checks, since a failed ASSERT below returns at once
    // and the temporary folder must still be removable.
    QFile::setPermissions(root.filePath(u"home"_s), kReadOnlyDir | QFileDevice::WriteOwner);

    // The directory is still filled in when it cannot be used; problem alone carries the failure,
    // which lets the report name the folder.
    EXPECT_EQ(place.directory.toStdString(), perUser.toStdString());
    EXPECT_EQ(place.problem.toStdString(), c.reason.toStdString());
    EXPECT_EQ(quiet, c.obstacle == None);
    if (c.obstacle == None) {
      EXPECT_TRUE(scripted.boxes.empty());
      EXPECT_EQ(log.str(), "");
      continue;
    }
    // Must stop the test on failure, as front() on an empty list is undefined.
    ASSERT_EQ(scripted.boxes.size(), 1u);
    const testing::ShownBox& box = scripted.boxes.front();
    EXPECT_EQ(box.style, kStyleExclamationOk);
    EXPECT_EQ(box.title, u"成績一覧"_s);
    EXPECT_EQ(box.text.toStdString(), (u"成績一覧を保存するフォルダを用意できませんでした。\n"_s +
                                       perUser + u'\n' + c.reason + u"\n記録は保存されません。"_s)
                                          .toStdString());
    // Unlike the case where no home is known, the logged line puts the folder's path before the
    // reason.
    EXPECT_EQ(log.str(), "tavrelo: best times will not be kept: cannot make or use the folder " +
                             perUser.toStdString() + ": " + c.reason.toStdString() + "\n");
  }
}

}  // namespace
}  // namespace tavrelo
