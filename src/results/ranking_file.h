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

#include <QFile>
#include <QString>

#include "game_state.h"
#include "ranking_list.h"
#include "trusted_folder.h"

namespace tavrelo {

class RankingFile {
 public:
  static inline const QString kFileName = QStringLiteral("zevko.rnk");
  // The game writes 360 bytes. A few more, which some other program added, are kept;
  // a file far larger is none the game knows, and copying it would hold up the window,
  // so it is only read.
  static constexpr qint64 kLargestKept = 1024 * 1024;

  // The file in `directory`, with a separator added only when it does not end with one.
  static QString pathIn(const QString& directory);

  // Records pass through `buffer` one at a time.
  RankingFile(const QString& directory, Seiseki& buffer);

  QString path() const { return path_; }
  bool isOpen() const { return file_.isOpen(); }
  // Open, but only for reading: the list can be shown and nothing can be stored.
  bool isReadOnly() const { return file_.isOpen() && !file_.isWritable(); }
  // Open for writing, so a save can be tried; false when not open at all.
  bool canStore() const { return file_.isWritable(); }
  // The reason of the last failure, as the system gives it.
  QString errorString() const { return error_; }

  // Opens the file for reading and writing, or for reading alone when it cannot be
  // written or is too large (errorString() then says why), and reads all 30 records
  // into `list`.
  // False when it cannot be opened at all; `list` is then left as it was.
  bool yomikomi(RankingList& list);
  // Stores the whole list; false when nothing was stored, or when a record could not
  // be made (the others are still stored).
  bool kakikomi(const RankingList& list);
  // Stores 30 blank records; false when nothing was stored.
  bool shokika();
  void close();

 private:
  bool open();
  // Opens what `folder_` and `name_` stand for; false when it cannot be opened at all.
  bool openReached(bool created, bool regular);
  bool save(const QByteArray& records);
  bool fail(const QString& reason);
  // The first 360 bytes, or as many as the file holds.
  QByteArray storedRecords();

  QString directory_;
  QString path_;
  Descriptor folder_;  // where the file lies (a link's target folder), while open
  QByteArray name_;    // its name there
  qint64 size_ = 0;    // its size when it was read: a save copies no further
  bool regular_ = false;
  QFile file_;
  Seiseki& buffer_;
  QString error_;
};

}  // namespace tavrelo
