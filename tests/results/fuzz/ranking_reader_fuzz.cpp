// Any bytes as the ranking file. Reading must never crash and must give 30 entries
// that can be shown and written back; writing the list back must leave the bytes
// past record 30 alone, and reading what was written must give the same list. Saved
// with a new time as the results window saves it, every record the new time did not
// move keeps its bytes, and a moved one keeps them one place lower.
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "name_codec.h"
#include "ranking_file.h"
#include "ranking_list.h"
#include "ranking_merge.h"

namespace {

using tavrelo::kPlacesPerCategory;
using tavrelo::kRecordBytes;
using tavrelo::kRecordCount;

constexpr qsizetype kListBytes = qsizetype{kRecordCount} * kRecordBytes;

void require(bool condition) {
  if (!condition) std::abort();
}

bool showable(const QString& name) {
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QChar::ReplacementCharacter) return false;
  }
  return true;
}

tavrelo::RankingList readAll(QByteArray& bytes) {
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  tavrelo::Seiseki buffer;
  tavrelo::RankingList list;
  tavrelo::readList(device, buffer, list);
  return list;
}

// What record `index` of `input` becomes when written back untouched: the same bytes,
// except that time 0 is stored as 3600. A record the input holds only in part has no
// bytes of its own to keep: its name is encoded anew from the text it reads as.
QByteArray writtenBack(const QByteArray& input, int index) {
  QByteArray record = input.mid(qsizetype{kRecordBytes} * index, kRecordBytes);
  const bool whole = record.size() == kRecordBytes;
  record.append(kRecordBytes - record.size(), '\0');
  if (record[10] == '\0' && record[11] == '\0') record.replace(10, 2, QByteArray("\x10\x0E", 2));
  if (whole) return record;
  const tavrelo::Seiseki read = tavrelo::recordFromBytes(record);
  const QString name = tavrelo::decodeName(QByteArrayView(read.shimei.data(), tavrelo::kNameBytes));
  return tavrelo::bytesOfRecord(tavrelo::recordOf(name, read.byou).value());
}

// A directory in memory where there is one, so that flushing to disk costs nothing.
const QTemporaryDir& scratchDirectory() {
  static const QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm"))
                                     ? QStringLiteral("/dev/shm/ranking-fuzz-XXXXXX")
                                     : QString());
  require(dir.isValid());
  return dir;
}

void saveWithANewTime(const QByteArray& input) {
  const QTemporaryDir& dir = scratchDirectory();
  const QString path = tavrelo::RankingFile::pathIn(dir.path());
  {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(input) == input.size());
  }
  tavrelo::Seiseki buffer;
  tavrelo::RankingList list;
  std::optional<int> place;
  {
    tavrelo::RankingFile ranking(dir.path(), buffer);
    require(ranking.yomikomi(list));
    const int category = static_cast<int>(input.size() % tavrelo::kCategoryCount);
    place = tavrelo::listPlace(list, category, 1);
    // The window's own save, waited for in the event loop as the window does.
    std::optional<tavrelo::RankingFile::Stored> stored;
    QEventLoop loop;
    ranking.store(tavrelo::RankingFile::NewEntry{category, 1, QStringLiteral("ｶﾅ漢a")},
                  [&](tavrelo::RankingFile::Stored outcome) {
                    stored = outcome;
                    loop.quit();
                  });
    if (!stored) loop.exec();
    require(stored == (place ? tavrelo::RankingFile::Stored::Saved
                             : tavrelo::RankingFile::Stored::PushedOut));
    ranking.close();
  }
  QFile file(path);
  require(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  require(saved.size() == std::max(kListBytes, input.size()));
  require(saved.mid(kListBytes) == input.mid(kListBytes));
  for (int i = 0; i < kRecordCount; ++i) {
    int from = i;  // the input record this one holds
    if (place && i / kPlacesPerCategory == *place / kPlacesPerCategory && i >= *place) {
      if (i == *place) continue;
      from = i - 1;
    }
    require(saved.mid(qsizetype{kRecordBytes} * i, kRecordBytes) == writtenBack(input, from));
  }
}

}  // namespace

// A save waits for the folder's lock in the event loop of the application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QByteArray bytes = input;
  const tavrelo::RankingList list = readAll(bytes);
  for (int i = 0; i < kRecordCount; ++i) {
    require(list.rnkbyou[i] != 0);
    require(showable(list.rnkname[i]));
    require(list.rnkname[i].size() <= 2 * tavrelo::kNameBytes);
  }

  QByteArray image = input.left(kListBytes);
  tavrelo::Seiseki buffer;
  require(tavrelo::writeList(image, buffer, list).ok());
  image += input.mid(kListBytes);
  require(image.size() == std::max(kListBytes, input.size()));
  for (int i = 0; i < kRecordCount; ++i)
    require(image.mid(qsizetype{kRecordBytes} * i, kRecordBytes) == writtenBack(input, i));

  const tavrelo::RankingList again = readAll(image);
  require(again.rnkbyou == list.rnkbyou);
  require(again.rnkname == list.rnkname);

  saveWithANewTime(input);
  return 0;
}
