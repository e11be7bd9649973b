#pragma once
// The ranking file zevko.rnk: opened (created empty when missing) when the results
// window loads, held open while it is shown, closed when it is left. The directory is
// handed in; only program start asks where the executable lies.

#include <QFile>
#include <QString>

#include "game_state.h"
#include "ranking_list.h"

namespace tavrelo {

class RankingFile {
 public:
  static inline const QString kFileName = QStringLiteral("zevko.rnk");

  // The file in `directory`, with a separator added only when it does not end with one.
  static QString pathIn(const QString& directory);

  // Records pass through `buffer` one at a time.
  RankingFile(const QString& directory, Seiseki& buffer);

  QString path() const { return file_.fileName(); }
  bool isOpen() const { return file_.isOpen(); }
  // The reason of the last failure, as the system gives it.
  QString errorString() const { return error_; }

  // Opens the file for reading and writing and reads all 30 records into `list`.
  // False when it cannot be opened; `list` is then left as it was.
  bool yomikomi(RankingList& list);
  // Writes the whole list; false when any record failed (the others are still written).
  bool kakikomi(const RankingList& list);
  // Blanks all 30 records; false when any record failed.
  bool shokika();
  void close();

 private:
  bool finish(const WriteResult& result);

  QFile file_;
  Seiseki& buffer_;
  QString error_;
};

}  // namespace tavrelo
