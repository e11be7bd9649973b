// Where the ranking file is kept, for the permissions an ordinary user meets: the tests
// run as one (see CMakeLists.txt), since root may write anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ranking_file.h"
#include "ranking_place.h"

namespace {

constexpr auto kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// The execute bits keep the directory searchable, so a file in it can still be looked up; without
// the write bit nothing can be created there.
constexpr auto kReadOnlyDir = kReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
constexpr auto kWritable = kReadOnly | QFileDevice::WriteOwner;

struct Case {
  const char* what;
  bool directoryWritable;
  enum { NoFile, WritableFile, ReadOnlyFile } file;
  bool expectProgramDirectory;
};

TEST(RankingPlace, ProgramDirectoryWhenTheUserMayWriteTheFileThereElsePerUser) {
  ASSERT_FALSE(QFileInfo(QStringLiteral("/")).isWritable()) << "must run as an ordinary user";
  // The two mixed rows show that both permissions count: a read-only file in a writable directory
  // and a writable file in a read-only one both lead to the per-user place.
  const Case cases[] = {
      {"writable directory, no file yet", true, Case::NoFile, true},
      {"writable directory and file", true, Case::WritableFile, true},
      {"writable directory, read-only file", true, Case::ReadOnlyFile, false},
      {"read-only directory, no file", false, Case::NoFile, false},
      {"read-only directory, writable file", false, Case::WritableFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh root for each row, so that no permission and no per-user directory made by an
    // earlier row carries over.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath(QStringLiteral("program"));
    const QString perUser = root.filePath(QStringLiteral("data/tavrelo"));
    ASSERT_TRUE(QDir().mkpath(program));
    // The file has to be made before the directory loses its write bit below, since creating it
    // needs that bit.
    if (c.file != Case::NoFile) {
      QFile file(tavrelo::RankingFile::pathIn(program));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_TRUE(file.setPermissions(c.file == Case::WritableFile ? kWritable : kReadOnly));
    }
    if (!c.directoryWritable) {
      ASSERT_TRUE(QFile::setPermissions(program, kReadOnlyDir));
    }

    const QString chosen = tavrelo::rankingDirectory(program, perUser);

    EXPECT_EQ(chosen.toStdString(), (c.expectProgramDirectory ? program : perUser).toStdString());
    // The per-user directory is made only when it is used.
    EXPECT_EQ(QFileInfo(perUser).isDir(), !c.expectProgramDirectory);
    QFile::setPermissions(program, kReadOnlyDir | QFileDevice::WriteOwner);  // so it can be removed
  }
}

TEST(RankingPlace, MissingProgramDirectoryGoesToThePerUserPlaceMadeWithItsParents) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // None of these nested directories exists yet, so the last check holds only if the whole path
  // was made.
  const QString perUser = root.filePath(QStringLiteral("home/.local/share/tavrelo"));
  EXPECT_EQ(tavrelo::rankingDirectory(root.filePath(QStringLiteral("gone")), perUser).toStdString(),
            perUser.toStdString());
  EXPECT_TRUE(QFileInfo(perUser).isDir());
}

}  // namespace
