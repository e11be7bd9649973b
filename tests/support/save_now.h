#pragma once
// A save of the ranking file, waited for as the window does: the event loop runs until
// the save hands over its outcome. A QCoreApplication must exist (core_test_main.cpp).

#include <QEventLoop>
#include <optional>

#include "ranking_file.h"

namespace tavrelo::testing {

template <typename Outcome, typename Start>
Outcome waitFor(Start start) {
  std::optional<Outcome> outcome;
  QEventLoop loop;
  start([&](Outcome given) {
    outcome = given;
    loop.quit();
  });
  if (!outcome) loop.exec();
  return *outcome;
}

inline RankingFile::Stored storeNow(RankingFile& ranking,
                                    const std::optional<RankingFile::NewEntry>& entry) {
  return waitFor<RankingFile::Stored>([&](auto done) { ranking.store(entry, done); });
}

inline bool shokikaNow(RankingFile& ranking) {
  return waitFor<bool>([&](auto done) { ranking.shokika(done); });
}

}  // namespace tavrelo::testing
