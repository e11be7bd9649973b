// The records where the browser keeps them for the page (kept_records.h): read as they
// were last seen at the window's loading, replaced under the browser's lock.
#include <QBuffer>

#include "kept_records.h"
#include "ranking_file.h"

namespace tavrelo {

// Open from the loading to close(); a replacement under way until its `done`.
struct RankingFile::Kept {
  bool open = false;
  int replacement = 0;  // none
};

RankingFile::RankingFile(const QString& directory, Seiseki& buffer)
    : directory_(directory),
      path_(pathIn(directory)),
      buffer_(buffer),
      kept_(std::make_unique<Kept>()) {}

RankingFile::~RankingFile() { close(); }

bool RankingFile::isOpen() const { return kept_->open; }
bool RankingFile::isReadOnly() const { return false; }
bool RankingFile::canStore() const { return kept_->open; }
bool RankingFile::saving() const { return kept_->replacement != 0; }

// The bytes read at start-up, or saved since by this tab or another. A results window
// opened before the start-up reading has ended shows an empty list; the save still
// reads what is kept and puts the new time into it.
bool RankingFile::yomikomi(RankingList& list) {
  const KeptRecords& kept = keptRecords();
  if (kept.refused) return fail(kept.reason);
  QByteArray bytes = kept.bytes;
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  readList(device, buffer_, list);
  kept_->open = true;
  return true;
}

void RankingFile::replaceCurrent(std::function<void(QByteArray&)> change,
                                 std::function<void(bool)> done) {
  kept_->replacement = replaceKeptRecords(
      [change = std::move(change)](QByteArray& bytes) {
        // The records as in a file of that size: what lies past them stays as it is.
        QByteArray records = bytes.left(qsizetype{kRecordCount} * kRecordBytes);
        change(records);
        bytes = records + bytes.mid(records.size());
      },
      [this, done = std::move(done)](const QString& reason) {
        kept_->replacement = 0;
        done(reason.isEmpty() || fail(reason));
      });
}

void RankingFile::close() {
  if (kept_->replacement != 0) forgetReplacement(kept_->replacement);
  kept_->replacement = 0;
  kept_->open = false;
}

}  // namespace tavrelo
