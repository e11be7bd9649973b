// What a save does to the records, the same wherever they are kept.
#include "ranking_file.h"

#include <QBuffer>
#include <QDir>

#include "ranking_merge.h"

namespace tavrelo {

QString RankingFile::pathIn(const QString& directory) {
  // QDir::separator() is a backslash on Windows, where Qt paths may end in "/" as well, so both
  // count: "C:\g\" and "C:/g/" gain no second separator.
  const bool endsWithSeparator = directory.endsWith(QDir::separator()) || directory.endsWith(u'/');
  return endsWithSeparator ? directory + kFileName : directory + u'/' + kFileName;
}

void RankingFile::store(const std::optional<NewEntry>& entry, std::function<void(Stored)> done) {
  struct Outcome {
    bool placed = true;
    WriteResult made;
  };
  // Shared, since both callbacks outlive this call: `change` fills it under the lock, and the
  // completion reads it later.
  auto outcome = std::make_shared<Outcome>();
  auto change = [this, entry, outcome](QByteArray& records) {
    RankingList list;
    QBuffer device(&records);
    device.open(QIODevice::ReadOnly);
    readList(device, buffer_, list);
    if (entry) {
      // The place is sought in the list just read, not the one on screen; with none left, the list
      // is still written back and the result is PushedOut.
      const std::optional<int> k = listPlace(list, entry->category, entry->time);
      outcome->placed = k.has_value();
      if (k) {
        placeInList(list, *k, entry->time);
        list.rnkname[*k] = entry->name;
      }
    }
    outcome->made = writeList(records, buffer_, list);
  };
  replaceCurrent(change, [this, outcome, done = std::move(done)](bool saved) {
    // `saved` is tested first: when it is false, `change` may never have run and `made` says
    // nothing.
    if (!saved || (!outcome->made.ok() && !fail(outcome->made.reason))) return done(Stored::Failed);
    done(outcome->placed ? Stored::Saved : Stored::PushedOut);
  });
}

void RankingFile::shokika(std::function<void(bool)> done) {
  replaceCurrent([this](QByteArray& records) { writeBlank(records, buffer_); }, std::move(done));
}

// The constant false lets a caller record the reason and fail in one expression, as in `ok ||
// fail(reason)`.
bool RankingFile::fail(const QString& reason) {
  error_ = reason;
  return false;
}

}  // namespace tavrelo
