// The storage's own calls, on Linux and on Windows alike: the folder's lock, the whole
// file's replacement with its leftovers, and which folders are trusted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "file_in_folder.h"
#include "folder_lock.h"
#include "ranking_place.h"
#include "saved_folder.h"
#include "trusted_folder.h"
#include "whole_file_save.h"

#ifdef _WIN32
#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

#include "win32_files.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include "accounts.h"
#endif

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

// Lets others add and remove entries of `path`, as a shared games folder does.
void letOthersChange(const QString& path) {
#ifdef _WIN32
  EXPLICIT_ACCESS_W everyone{};
  wchar_t name[] = L"Everyone";
  BuildExplicitAccessWithNameW(&everyone, name, FILE_ADD_FILE | FILE_DELETE_CHILD, GRANT_ACCESS,
                               NO_INHERITANCE);
  PACL old = nullptr;
  PACL changed = nullptr;
  PSECURITY_DESCRIPTOR described = nullptr;
  std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  ASSERT_EQ(GetNamedSecurityInfoW(native.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, &old, nullptr, &described),
            DWORD(ERROR_SUCCESS));
  ASSERT_EQ(SetEntriesInAclW(1, &everyone, old, &changed), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, changed, nullptr),
            DWORD(ERROR_SUCCESS));
  LocalFree(changed);
  LocalFree(described);
#else
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
#endif
}

class StorageSeams : public ::testing::Test {
 protected:
  OpenFolder open() const { return openTrustedFolder(dir.path()); }
  QString at(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
};

TEST_F(StorageSeams, AFolderOfThePlayersOwnIsTrustedAndOneOthersMayChangeIsNot) {
  const OpenFolder own = open();
  ASSERT_TRUE(own.fd) << qPrintable(own.reason);
  EXPECT_TRUE(own.own);
  EXPECT_TRUE(mayChangeEntries(own.fd));

  ASSERT_TRUE(QDir(dir.path()).mkdir(u"shared"_s));
  letOthersChange(at(u"shared"_s));
  const OpenFolder shared = openTrustedFolder(at(u"shared"_s));
  EXPECT_FALSE(shared.fd);
  EXPECT_EQ(shared.reason, untrustedFolderReason());

  const OpenFolder missing = openTrustedFolder(at(u"missing"_s));
  EXPECT_FALSE(missing.fd);
  EXPECT_FALSE(missing.reason.isEmpty());
  const OpenFolder made = openTrustedFolder(at(u"made/deeper"_s), Missing::Make);
  EXPECT_TRUE(made.fd) << qPrintable(made.reason);
  EXPECT_TRUE(QDir(at(u"made/deeper"_s)).exists());
}

// The folder opened twice, as two copies of the game open it: the second waits its
// patience and is told why, and takes the lock once the first lets go.
TEST_F(StorageSeams, OneSaveAtATimeInAFolderHoweverOftenItIsOpened) {
  const OpenFolder first = open();
  const OpenFolder second = open();
  ASSERT_TRUE(first.fd && second.fd);
  std::promise<void> holding;
  std::promise<void> letGo;
  std::thread holder([&] {
    const FolderLock lock(first.fd, 0ms);
    EXPECT_TRUE(lock && lock.held());
    holding.set_value();
    letGo.get_future().wait();
  });
  holding.get_future().wait();
  {
    const auto start = std::chrono::steady_clock::now();
    const FolderLock waited(second.fd, 150ms);
    EXPECT_FALSE(waited);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
    EXPECT_EQ(waited.reason(),
              QCoreApplication::translate("tavrelo::RankingFile",
                                          "ほかに起動しているゲームが保存を終えません。"));
  }
  letGo.set_value();
  holder.join();
  const FolderLock taken(second.fd, 150ms);
  EXPECT_TRUE(taken && taken.held());
}

#ifndef _WIN32
// Copies of the game started with and without a runtime folder for the player (one from
// a login, one from before it) still save one at a time: the lock file the one without
// made in the folder is taken by the other too. Each copy opens the folder for itself.
TEST_F(StorageSeams, CopiesWithAndWithoutARuntimeFolderKeepOutOfEachOthersWay) {
  QTemporaryDir runtimeFolders;
  ASSERT_TRUE(runtimeFolders.isValid());
  Accounts& system = accounts();
  const QByteArray before = system.runtimeFolders;
  system.runtimeFolders = QFile::encodeName(runtimeFolders.path());
  const QString runtime = runtimeFolders.filePath(QString::number(::getuid()));

  const OpenFolder first = open(), second = open();
  ASSERT_TRUE(first.fd && second.fd);
  auto withoutRuntime = std::make_unique<FolderLock>(first.fd, 0ms);
  EXPECT_TRUE(withoutRuntime->held());
  EXPECT_TRUE(QFileInfo::exists(at(u"tavrelo.lock"_s))) << "the folder's own lock file";

  ASSERT_TRUE(QDir().mkdir(runtime));
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  {
    const FolderLock withRuntime(second.fd, 0ms);
    EXPECT_FALSE(withRuntime);
    EXPECT_TRUE(withRuntime.busy());
  }
  withoutRuntime.reset();
  {
    const FolderLock withRuntime(second.fd, 0ms);
    EXPECT_TRUE(withRuntime.held());
    EXPECT_EQ(QDir(runtime).entryList(QDir::Files).size(), 1);
    const FolderLock another(first.fd, 0ms);
    EXPECT_TRUE(another.busy()) << "the runtime folder's file is held";
  }
  // A runtime folder that is not the player's alone is none.
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
  QFile::remove(at(u"tavrelo.lock"_s));
  {
    const FolderLock loose(first.fd, 0ms);
    EXPECT_TRUE(loose.held());
    EXPECT_TRUE(QFileInfo::exists(at(u"tavrelo.lock"_s)));
  }
  system.runtimeFolders = before;
}
#endif

TEST_F(StorageSeams, ASaveReplacesTheFileWholeAndRemovesOnlyItsOwnLeftovers) {
  writeFile(at(u"zevko.rnk"_s), "old list");
  // Several pieces of the copy long, of no length that divides evenly, no two stretches
  // alike: a piece lost, repeated or moved shows.
  QByteArray tail(200 * 1024 + 7, '\0');
  for (qsizetype i = 0; i < tail.size(); ++i) tail[i] = char(i * 31 + i / 251);
  writeFile(at(u"tail"_s), tail);
  const QStringList kept = {u"zevko.rnk.new-ab"_s, u"zevko.rnk.new-abcde!"_s, u"other.new-abcdef"_s,
                            u"tail"_s, u"zevko.rnk"_s};
  for (const QString& name : kept.mid(0, 3)) writeFile(at(name), "not a leftover");
  writeFile(at(u"zevko.rnk.new-Ab3dEf"_s), "a killed save's");

  const OpenFolder folder = open();
  ASSERT_TRUE(folder.fd);
  QFile file(at(u"tail"_s));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  bool letGo = false;
  const FolderLock lock(folder.fd, kSavePatience);
  ASSERT_TRUE(lock.held());
  const WholeFileSave saved = saveWholeFile(
      lock, "zevko.rnk", "new ", {file.handle(), 2, tail.size() - 3}, [&] { letGo = true; });
  EXPECT_EQ(saved.outcome, WholeFileSave::Outcome::Saved) << qPrintable(saved.reason);
  EXPECT_TRUE(readAll(at(u"zevko.rnk"_s)) == "new " + tail.mid(2, tail.size() - 5));
  QStringList names = QDir(dir.path()).entryList(QDir::Files);
  names.sort();
  EXPECT_EQ(names, testing::withLock(kept));
#ifdef _WIN32
  EXPECT_TRUE(letGo) << "the caller closes its handles of the old file before the rename";
#else
  EXPECT_FALSE(letGo) << "a rename replaces a file held open";
#endif
}

// Another copy's results window holds the file open meanwhile.
TEST_F(StorageSeams, AFileAnotherCopyHoldsOpenIsSavedAllTheSame) {
  writeFile(at(u"zevko.rnk"_s), "old list");
  const OpenFolder folder = open();
  ASSERT_TRUE(folder.fd);
  const FileInFolder held = openInFolder(folder.fd, "zevko.rnk", false);
  ASSERT_TRUE(held.fd && held.writable);
  const FolderLock lock(folder.fd, kSavePatience);
  const WholeFileSave saved = saveWholeFile(lock, "zevko.rnk", "new list");
  EXPECT_EQ(saved.outcome, WholeFileSave::Outcome::Saved) << qPrintable(saved.reason);
  EXPECT_EQ(readAll(at(u"zevko.rnk"_s)), "new list");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), testing::withLock({u"zevko.rnk"_s}));
}

TEST_F(StorageSeams, ANameFreeOrTakenIsToldApart) {
  const OpenFolder folder = open();
  ASSERT_TRUE(folder.fd);
  EXPECT_FALSE(nameTaken(folder.fd, "zevko.rnk"));
  const Reached free = follow(open().fd, "zevko.rnk");
  ASSERT_TRUE(free.folder) << qPrintable(free.reason);
  EXPECT_FALSE(free.exists);

  writeFile(at(u"zevko.rnk"_s), "list");
  EXPECT_TRUE(nameTaken(folder.fd, "zevko.rnk"));
  EXPECT_TRUE(mayWrite(folder.fd, "zevko.rnk"));
  const Reached there = follow(open().fd, "zevko.rnk");
  EXPECT_TRUE(there.exists && there.regular);
  const std::optional<Source> source = openSource(folder.fd, "zevko.rnk", 4);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->size, 4);
  EXPECT_FALSE(openSource(folder.fd, "zevko.rnk", 3)) << "larger than allowed";
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
  EXPECT_FALSE(openSource(folder.fd, "folder", 4)) << "not a regular file";
}

#ifdef _WIN32
// Only an installer puts programs under Program Files: a copy there never keeps its
// times beside itself.
TEST(ProgramFolder, UnderProgramFilesIsAnInstalledCopyWhateverTheCase) {
  const QString programFiles = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles"));
  ASSERT_FALSE(programFiles.isEmpty());
  const struct {
    QString folder;
    bool installed;
  } cases[] = {
      {programFiles + u"/Tavrelo"_s, true},
      {programFiles.toLower() + u"/tavrelo/"_s, true},
      {QDir::toNativeSeparators(programFiles + u"/Games/Tavrelo"_s), true},
      {programFiles + u"X/Tavrelo"_s, false},
      {u"C:/Users/player/Tavrelo"_s, false},
  };
  for (const auto& [folder, installed] : cases)
    EXPECT_EQ(inSystemProgramFolder(folder), installed) << qPrintable(folder);
}

// Odd things where the file should be, as the results window meets them: each is told
// by what it is, as on Linux, and a save there leaves the old bytes whole.
TEST_F(StorageSeams, OddFilesAreToldByWhatTheyAreAndLoseNothing) {
  const std::wstring path = QDir::toNativeSeparators(at(u"zevko.rnk"_s)).toStdWString();
  // Another program's hold on the file: none, its only handle, a locked range.
  enum class Hold { Folder, OpenAlone, LockedRange };
  const struct {
    Hold hold;
    int error;
    bool mayRead;  // Wine lets a process read past its own locks
  } cases[] = {{Hold::Folder, EISDIR, false},
               {Hold::OpenAlone, EBUSY, false},
               {Hold::LockedRange, EBUSY, true}};
  for (const auto& [hold, error, mayRead] : cases) {
    SCOPED_TRACE(int(hold));
    QDir(dir.path()).rmdir(u"zevko.rnk"_s);
    QFile::remove(at(u"zevko.rnk"_s));
    HANDLE other = INVALID_HANDLE_VALUE;
    if (hold == Hold::Folder) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(u"zevko.rnk"_s));
    } else {
      writeFile(at(u"zevko.rnk"_s), "old list");
      other = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                          hold == Hold::OpenAlone ? 0 : win32::kShareAll, nullptr, OPEN_EXISTING, 0,
                          nullptr);
      ASSERT_NE(other, INVALID_HANDLE_VALUE);
      OVERLAPPED whole{};
      if (hold == Hold::LockedRange) {
        ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, 1024, 0, &whole));
      }
    }
    const OpenFolder folder = open();
    ASSERT_TRUE(folder.fd);
    const FileInFolder file = openInFolder(folder.fd, "zevko.rnk", false);
    int told = file.error;
    if (file.fd && !readStart(file.fd.get(), 360)) told = errno;
    if (!(mayRead && told == 0)) {
      EXPECT_EQ(told, error) << qPrintable(systemReason(told));
    }
    if (error == EBUSY) {
      EXPECT_NE(systemReason(EBUSY), systemReason(EACCES));
    }
    {
      const FolderLock lock(folder.fd, kSavePatience);
      saveWholeFile(lock, "zevko.rnk", "new list");
    }
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    const QByteArray now = hold == Hold::Folder ? QByteArray() : readAll(at(u"zevko.rnk"_s));
    EXPECT_TRUE(hold == Hold::Folder ? QFileInfo(at(u"zevko.rnk"_s)).isDir()
                                     : now == "old list" || now == "new list")
        << now.constData();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              hold == Hold::Folder ? QStringList() : QStringList{u"zevko.rnk"_s});
  }
}

// The per-user place is the one the system knows for the player, whatever a parent
// process left in %APPDATA%.
TEST(PerUserPlace, IsTheSystemsWhateverAppDataSays) {
  QCoreApplication::setOrganizationName(u"Tavrelo"_s);
  const QByteArray appData = qgetenv("APPDATA");
  const QString place = perUserDirectory({}, {}, {});
  EXPECT_TRUE(QDir::isAbsolutePath(place) && place.at(1) == u':') << qPrintable(place);
  EXPECT_TRUE(place.endsWith(u"/Tavrelo"_s)) << qPrintable(place);
  for (const char* odd : {"", "relative", "C:\\Elsewhere", "\\"}) {
    qputenv("APPDATA", odd);
    EXPECT_EQ(perUserDirectory({}, {}, {}), place) << "APPDATA=" << odd;
  }
  qputenv("APPDATA", appData);
}

// Another account in the same session can make the name of the player's save lock
// first, and hold it: the saves go on at once all the same.
TEST_F(StorageSeams, ASaveLockNameAnotherAccountMadeFirstHoldsNoSaveUp) {
  const OpenFolder folder = open();
  ASSERT_TRUE(folder.fd);
  const std::wstring name = win32::folderLockName(folder.fd);
  ASSERT_FALSE(name.empty());
  // Open to everyone, with no owner the player could be, and then another's owner.
  for (const wchar_t* descriptor : {L"D:(A;;GA;;;WD)", L"O:S-1-5-21-1-2-3-1001D:(A;;GA;;;WD)"}) {
    PSECURITY_DESCRIPTOR security = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                     &security, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
    const HANDLE squatter = CreateMutexW(&attributes, TRUE, name.c_str());
    LocalFree(security);
    // Windows itself lets nobody give away what they make, and makes the maker owner.
    if (!squatter && GetLastError() == ERROR_INVALID_OWNER) continue;
    ASSERT_TRUE(squatter && GetLastError() != ERROR_ALREADY_EXISTS);
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR made = nullptr;
    ASSERT_EQ(GetSecurityInfo(squatter, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &made),
              DWORD(ERROR_SUCCESS));
    const bool players = owner && EqualSid(owner, win32::sidOf(win32::tokenUser()));
    LocalFree(made);
    if (players) {
      CloseHandle(squatter);
      continue;
    }
    std::thread([&] {
      const auto start = std::chrono::steady_clock::now();
      const FolderLock lock(folder.fd, 3000ms);
      EXPECT_TRUE(lock) << qPrintable(lock.reason());
      EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    }).join();
    CloseHandle(squatter);
  }
  // Gone again, the name is the player's lock as before.
  const FolderLock lock(folder.fd, 150ms);
  EXPECT_TRUE(lock && lock.held());
}

// What a link leads to could be anywhere, so on Windows none is followed.
TEST_F(StorageSeams, ALinkNamedLikeTheFileIsNeverFollowedOnWindows) {
  writeFile(at(u"elsewhere"_s), "list");
  const std::wstring link = QDir::toNativeSeparators(at(u"zevko.rnk"_s)).toStdWString();
  const std::wstring target = QDir::toNativeSeparators(at(u"elsewhere"_s)).toStdWString();
  // Wine 8 says it made the link and makes nothing.
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
      GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no symbolic link can be made here";
  const Reached reached = follow(open().fd, "zevko.rnk");
  EXPECT_FALSE(reached.folder);
  EXPECT_FALSE(reached.reason.isEmpty());
}
#endif

}  // namespace
}  // namespace tavrelo
