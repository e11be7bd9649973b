#pragma once
// The ranking file's bytes where the browser keeps them: one value in the page's
// IndexedDB, the same bytes as zevko.rnk. They are read once at start-up, long before
// a results window can open, and followed as other tabs of the game save. A save
// replaces them under the browser's lock of them (Web Locks), reading them anew there
// and keeping what another tab saved meanwhile, as the desktop replaces its file under
// the folder's lock. Only the browser build has this (kept_records_browser.cpp).

#include <QByteArray>
#include <QString>
#include <functional>

namespace tavrelo {

struct KeptRecords {
  bool read = false;     // the start-up reading has ended
  bool refused = false;  // the browser keeps nothing for this page; `reason` says why
  QByteArray bytes;      // as last read or saved here or in another tab; empty: none yet
  QString reason;
  QString place;  // the page's origin, which the browser keeps them for
};

// Starts the start-up reading. Called once, by rankingPlace.
void startReadingKeptRecords();
const KeptRecords& keptRecords();

// Under the lock, hands the bytes kept now to `change` and keeps what it leaves; then,
// once the browser has them on disk, calls `done` with an empty reason, or with the
// browser's reason when nothing was kept. `done` is called from the browser's event
// loop, never within this call. The number returned is forgetReplacement's.
int replaceKeptRecords(std::function<void(QByteArray&)> change,
                       std::function<void(const QString& reason)> done);
// Neither `change` nor `done` is called any more; when `change` has not run yet,
// nothing is kept.
void forgetReplacement(int replacement);

}  // namespace tavrelo
