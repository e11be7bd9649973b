#include "ranking_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

#include "folder_lock.h"
#include "ranking_merge.h"

namespace tavrelo {

namespace {

constexpr qsizetype kListBytes = qsizetype{kRecordCount} * kRecordBytes;
// Unbuffered, so that a write reaches the system at once and fails there.
constexpr QIODevice::OpenMode kReadWrite = QIODevice::ReadWrite | QIODevice::Unbuffered;
// Never a link; and a FIFO opened for reading must not wait for a writer.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

QString tooLargeReason(qint64 size) {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "大きすぎるファイルです（%1 バイト）。")
      .arg(size);
}

}  // namespace

QString RankingFile::pathIn(const QString& directory) {
  const bool endsWithSeparator = directory.endsWith(QDir::separator()) || directory.endsWith(u'/');
  return endsWithSeparator ? directory + kFileName : directory + QDir::separator() + kFileName;
}

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : directory_(directory), path_(pathIn(directory)), buffer_(buffer) {}

bool RankingFile::yomikomi(RankingList& list) {
  if (!open()) return false;
  readList(file_, buffer_, list);
  return true;
}

bool RankingFile::open() {
  // Twice: another copy of the game may make the file between the look and the making.
  for (int attempt = 0; attempt < 2; ++attempt) {
    OpenFolder folder = openTrustedFolder(directory_);
    if (!folder.fd) return fail(folder.reason);
    Reached reached = follow(std::move(folder.fd), QFile::encodeName(kFileName));
    if (!reached.folder) return fail(reached.reason);
    folder_ = std::move(reached.folder);
    name_ = reached.name;
    if (openReached(!reached.exists, S_ISREG(reached.st.st_mode))) return true;
    if (reached.exists || errno != EEXIST) return false;
  }
  return false;
}

bool RankingFile::openReached(bool create, bool regular) {
  const int flags = O_RDWR | kOpenFlags | (create ? O_CREAT | O_EXCL : 0);
  Descriptor fd(::openat(folder_.get(), name_.constData(), flags, 0666));
  bool readOnly = false;
  if (!fd) {
    const int error = errno;
    error_ = systemReason(error);
    // Reading alone, only for a regular file.
    if (create || !regular) {
      errno = error;
      return false;
    }
    fd = Descriptor(::openat(folder_.get(), name_.constData(), O_RDONLY | kOpenFlags));
    if (!fd) return false;
    readOnly = true;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fail(systemReason(errno));
  regular_ = S_ISREG(st.st_mode);
  size_ = st.st_size;
  if (regular_ && size_ > kLargestKept && !readOnly) {
    error_ = tooLargeReason(size_);
    readOnly = true;
  }
  if (!file_.open(fd.get(), readOnly ? QIODevice::ReadOnly : kReadWrite,
                  QFileDevice::AutoCloseHandle))
    return fail(file_.errorString());
  fd.release();
  return true;
}

bool RankingFile::kakikomi(const RankingList& list) {
  if (!mayStore()) return false;
  const FolderLock locked(folder_.get(), kSavePatience);
  if (!locked) return fail(locked.reason());
  // A record that cannot be made keeps the bytes the file holds there.
  QByteArray records = storedRecords();
  const WriteResult made = writeList(records, buffer_, list);
  // The bytes past the records stay as they are; those added since the reading are
  // not chased.
  return save(locked, records, {file_.handle(), kListBytes, size_}) &&
         (made.ok() || fail(made.reason));
}

RankingFile::Stored RankingFile::store(const std::optional<NewEntry>& entry) {
  bool placed = true;
  WriteResult made;
  const bool saved = replaceCurrent([&](QByteArray& records) {
    RankingList list;
    QBuffer device(&records);
    device.open(QIODevice::ReadOnly);
    readList(device, buffer_, list);
    if (entry) {
      const std::optional<int> k = listPlace(list, entry->category, entry->time);
      placed = k.has_value();
      if (k) {
        placeInList(list, *k, entry->time);
        list.rnkname[*k] = entry->name;
      }
    }
    made = writeList(records, buffer_, list);
  });
  if (!saved || (!made.ok() && !fail(made.reason))) return Stored::Failed;
  return placed ? Stored::Saved : Stored::PushedOut;
}

bool RankingFile::shokika() {
  return replaceCurrent([this](QByteArray& records) { writeBlank(records, buffer_); });
}

void RankingFile::close() {
  file_.close();
  folder_.reset();
}

bool RankingFile::mayStore() {
  if (!file_.isWritable()) return fail(error_);
  if (!regular_)
    return fail(QCoreApplication::translate("tavrelo::RankingFile",
                                            "レコードの位置を指定できないファイルです"));
  return true;
}

bool RankingFile::replaceCurrent(const std::function<void(QByteArray&)>& change) {
  if (!mayStore()) return false;
  const FolderLock locked(folder_.get(), kSavePatience);
  if (!locked) return fail(locked.reason());
  std::optional<Current> now = current();
  if (!now) return false;
  change(now->records);
  return save(locked, now->records, {now->fd.get(), kListBytes, now->size});
}

std::optional<RankingFile::Current> RankingFile::current() {
  Current now;
  now.fd = Descriptor(::openat(folder_.get(), name_.constData(), O_RDWR | kOpenFlags));
  // Gone meanwhile: the list starts empty, as from a new file.
  if (!now.fd && errno == ENOENT) return now;
  struct stat st {};
  if (!now.fd || ::fstat(now.fd.get(), &st) != 0) {
    fail(systemReason(errno));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > kLargestKept) {
    fail(S_ISREG(st.st_mode) ? tooLargeReason(st.st_size) : systemReason(EINVAL));
    return std::nullopt;
  }
  now.size = st.st_size;
  now.records = QByteArray(kListBytes, '\0');
  const ssize_t got = ::pread(now.fd.get(), now.records.data(), size_t(kListBytes), 0);
  if (got < 0) {
    fail(systemReason(errno));
    return std::nullopt;
  }
  now.records.truncate(got);
  return now;
}

bool RankingFile::save(const FolderLock& locked, const QByteArray& records, FileStretch rest) {
  struct stat st {};
  const int model = rest.fd >= 0 ? rest.fd : file_.handle();
  if (::fstat(model, &st) != 0) return fail(systemReason(errno));
  const WholeFileSave saved = saveWholeFile(locked, name_, records, rest, st.st_mode & 07777);
  switch (saved.outcome) {
    case WholeFileSave::Outcome::Saved: {
      // The name now stands for the new file; hold that one open.
      // A failure shows at the next save.
      file_.close();
      openReached(false, true);
      return true;
    }
    case WholeFileSave::Outcome::NoTemporaryFile:
      // Nothing can be made beside the file, but the file itself can be written:
      // the records in place, in one write, and the bytes past them untouched.
      if (rest.fd >= 0 &&
          ::pwrite(rest.fd, records.constData(), size_t(records.size()), 0) == records.size() &&
          ::fsync(rest.fd) == 0)
        return true;
      return fail(rest.fd >= 0 ? systemReason(errno) : saved.reason);
    case WholeFileSave::Outcome::Failed: break;
  }
  return fail(saved.reason);
}

bool RankingFile::fail(const QString& reason) {
  error_ = reason;
  return false;
}

QByteArray RankingFile::storedRecords() {
  if (file_.isSequential() || !file_.seek(0)) return {};
  return file_.read(kListBytes);
}

}  // namespace tavrelo
