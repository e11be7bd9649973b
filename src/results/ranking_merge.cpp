/*
 * Inserts a time into a row of times in ascending order, letting the last one fall off; the run
 * bests and the list share the same search and shift. For the list, listPlace only finds the index
 * and placeInList changes the entries there, so the list must stay unchanged between the two.
 */
#include "ranking_merge.h"

#include <algorithm>
#include <span>

namespace tavrelo {

namespace {

// Gives the length of `times` when all are shorter, which callers take as no place.
std::size_t insertionPlace(std::span<const std::int16_t> times, std::int16_t time) {
  return static_cast<std::size_t>(
      std::find_if(times.begin(), times.end(), [time](std::int16_t t) { return t >= time; }) -
      times.begin());
}

// Puts `value` at `place`; the items below move down and the last one falls off.
template <typename T>
void insertAt(std::span<T> items, std::size_t place, T value) {
  // Moves from the end so that nothing is overwritten before it has moved; at the last place the
  // range is empty.
  std::move_backward(items.begin() + place, items.end() - 1, items.end());
  items[place] = std::move(value);
}

template <typename T>
std::span<T> categoryOf(std::array<T, kRecordCount>& entries, int first) {
  return std::span<T>(entries).subspan(first, kPlacesPerCategory);
}

}  // namespace

void mergeRunBest(std::array<std::int16_t, kRunBestPlaces>& best, std::int16_t time) {
  const std::size_t p = insertionPlace(best, time);
  if (p < best.size()) insertAt(std::span<std::int16_t>(best), p, time);
}

std::optional<int> listPlace(const RankingList& list, int category, std::int16_t time) {
  const int first = kPlacesPerCategory * category;
  const std::size_t k =
      insertionPlace(std::span(list.rnkbyou).subspan(first, kPlacesPerCategory), time);
  if (k == kPlacesPerCategory) return std::nullopt;
  return first + static_cast<int>(k);
}

void placeInList(RankingList& list, int index, std::int16_t time) {
  // Index 13 gives first 10 and place 3: entry 13 moves to 14 and the old 14 is lost.
  const int first = index - index % kPlacesPerCategory;
  const auto place = static_cast<std::size_t>(index - first);
  insertAt(categoryOf(list.rnkbyou, first), place, time);
  insertAt(categoryOf(list.rnkname, first), place, newEntryName());
  insertAt(categoryOf(list.rnkbytes, first), place, std::optional<NameBytes>());
}

}  // namespace tavrelo
