// In the browser the best times are kept by the browser for the page (kept_records.h):
// there is no folder to choose or to trust, and no other user to keep them from.
#include "kept_records.h"
#include "ranking_place.h"

namespace tavrelo {

QString perUserDirectory(const QByteArray&, const QString&, const QString& name) { return name; }

// The reading starts here, at start-up, so that the bytes are there long before the
// first results window opens. The place named in the boxes is the page's origin.
RankingPlace rankingPlace(const QString&, const QString&) {
  startReadingKeptRecords();
  return {keptRecords().place, {}};
}

}  // namespace tavrelo
