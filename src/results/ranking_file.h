#pragma once
// The ranking file zevko.rnk: opened (created empty when missing) when the results
// window loads, held open while it is shown, closed when it is left. The directory is
// handed in; only program start asks where the executable lies.
//
// A save replaces the whole file at once (the 30 records, and whatever lies past
// them unchanged), so the file is always either the old or the new list.
//
// The file is kept only in a folder nobody else may change (trusted_folder.h): links
// are followed only where the player made them, and nothing is made through a link.
//
// The browser has no files: there the same bytes are kept in the page's storage
// (kept_records.h), with the same guarantees. Where the records are kept is each
// platform's own part: ranking_file_folder.cpp (Linux, Windows) and
// ranking_file_browser.cpp; what a save does to them is shared (ranking_file.cpp).

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "game_state.h"
#include "ranking_list.h"
#include "ranking_place.h"

namespace tavrelo {

class RankingFile {
 public:
  static inline const QString kFileName = kRankingFileName;
  static constexpr qint64 kLargestKept = kLargestRankingFile;

  // The file in `directory`, with a separator added only when it does not end with one.
  static QString pathIn(const QString& directory);

  // Records pass through `buffer` one at a time.
  RankingFile(const QString& directory, Seiseki& buffer);
  RankingFile(const RankingFile&) = delete;
  RankingFile& operator=(const RankingFile&) = delete;
  ~RankingFile();

  QString path() const { return path_; }
  bool isOpen() const;
  // Open, but only for reading: the list can be shown and nothing can be stored.
  bool isReadOnly() const;
  // Open for writing, so a save can be tried; false when not open at all.
  bool canStore() const;
  // The reason of the last failure, as the system gives it.
  QString errorString() const { return error_; }

  // Opens the file for reading and writing, or for reading alone when it cannot be
  // written or is too large (errorString() then says why), and reads all 30 records
  // into `list`.
  // False when it cannot be opened at all; `list` is then left as it was.
  bool yomikomi(RankingList& list);

  // This copy's one new time in a category, with the name typed for it.
  struct NewEntry {
    int category;
    std::int16_t time;
    QString name;
  };
  enum class Stored {
    Saved,
    PushedOut,  // saved, but times another copy stored meanwhile leave no place for it
    Failed,     // nothing stored
  };
  // Under the folder's lock, reads the file as it is now, puts `entry` into it by the
  // same rules as at loading, and stores it; without an entry the records are stored
  // as they are. Records other copies of the game saved since the loading are kept.
  // Never blocks: the lock is waited for from the event loop (lock_wait.h), and `done`
  // gets the outcome from there, never from within store() itself, and not at all
  // once the file is closed or gone.
  void store(const std::optional<NewEntry>& entry, std::function<void(Stored)> done);
  // Stores 30 blank records, under the same lock and in the same way; `done` gets
  // false when nothing was stored.
  void shokika(std::function<void(bool)> done);
  // A save or a blanking is under way: `done` has not been called yet.
  bool saving() const;
  void close();

 private:
  // The platform's part: the file and its folder, or the browser's store.
  struct Kept;

  // Under the lock, hands the records kept now to `change` and keeps what it leaves,
  // with the bytes past them as they are now; `done` gets, from the event loop,
  // whether they were kept.
  void replaceCurrent(std::function<void(QByteArray&)> change, std::function<void(bool)> done);
  bool fail(const QString& reason);

  QString directory_;
  QString path_;
  Seiseki& buffer_;
  QString error_;
  std::unique_ptr<Kept> kept_;
};

}  // namespace tavrelo
