#pragma once
// Merging a new time into the run bests and into the five best of its category. In
// both a new time goes before the first time that is greater than or equal to it, so
// it is placed above an equal older time, and an empty entry (3600) admits any time
// of up to one hour.

#include <QCoreApplication>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "game_state.h"
#include "ranking_list.h"

namespace tavrelo {

// What a new entry is called until its solver types a name, in the program's language.
inline QString newEntryName() {
  return QCoreApplication::translate("tavrelo::Form3", "ここです！");
}

// Puts `time` into the run bests of one category; the old third place falls off.
// Nothing changes when all three are shorter.
void mergeRunBest(std::array<std::int16_t, kRunBestPlaces>& best, std::int16_t time);

// The list index (5c .. 5c + 4) `time` would take in category c; none when all five
// times of the category are shorter.
std::optional<int> listPlace(const RankingList& list, int category, std::int16_t time);

// Puts `time` at list index `index` as a new entry named newEntryName(); the entries
// below it in its category move down with their names and bytes, the fifth falls off.
void placeInList(RankingList& list, int index, std::int16_t time);

}  // namespace tavrelo
