// Merging a new time into the run bests and the five best of its category.
#include "ranking_merge.h"

#include <gtest/gtest.h>

#include "merge_cases.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::MergeCase;
using testing::ThreeTimes;

// Each case runs in each category, because listPlace answers with an index into the whole list: a
// 300 that ties at place 2 in category 1 must give 5 + 2 = 7.
TEST(RankingMerge, ANewTimeGoesAboveEqualTimesAndAnEmptyEntryTakesUpToOneHour) {
  for (const MergeCase& c : testing::kMergeCases) {
    SCOPED_TRACE(c.what);
    for (int category = 0; category < kCategoryCount; ++category) {
      RankingList list;
      const int first = kPlacesPerCategory * category;
      std::copy(c.times.begin(), c.times.end(), list.rnkbyou.begin() + first);
      // Taken after the category is filled, so the last loop can tell whether the merge touched a
      // neighbouring category.
      const RankingList before = list;
      ThreeTimes best = c.best;
      mergeRunBest(best, c.time);
      EXPECT_EQ(best, c.bestAfter);

      const std::optional<int> place = listPlace(list, category, c.time);
      EXPECT_EQ(place, c.place < 0 ? std::nullopt : std::optional(first + c.place)) << category;
      // A time without a place leaves the list alone, though it may still have entered the run
      // bests above.
      if (place) placeInList(list, *place, c.time);
      EXPECT_TRUE(
          std::equal(c.timesAfter.begin(), c.timesAfter.end(), list.rnkbyou.begin() + first));
      for (int i = 0; i < kRecordCount; ++i) {
        if (i < first || i >= first + kPlacesPerCategory) {
          ASSERT_EQ(list.rnkbyou[i], before.rnkbyou[i]) << i;
        }
      }
    }
  }
}

TEST(RankingMerge, EntriesMoveDownWithTheirNamesAndStoredBytes) {
  RankingList list;
  for (int p = 0; p < kPlacesPerCategory; ++p) {
    const int i = 10 + p;
    list.rnkbyou[i] = static_cast<std::int16_t>(100 * (p + 1));
    list.rnkname[i] = u"n"_s + QString::number(p);
    // Only the first byte differs from entry to entry, which is enough to tell whose stored bytes
    // ended up where.
    list.rnkbytes[i] = NameBytes{static_cast<unsigned char>(0xA0 + p)};
  }
  list.rnkbytes[15] = NameBytes{0xEE};  // category 3 is not moved
  // Index 11 is place 1 of category 2, between 100 and 200; the entries from there on move down
  // one and n4 with its 500 drops out.
  placeInList(list, 11, 150);
  // The new entry gets the default name and no stored bytes; keeping those of n1 would tie them to
  // a name they do not spell.
  const std::pair<QString, std::optional<NameBytes>> expected[] = {
      {u"n0"_s, NameBytes{0xA0}}, {u"ここです！"_s, std::nullopt}, {u"n1"_s, NameBytes{0xA1}},
      {u"n2"_s, NameBytes{0xA2}}, {u"n3"_s, NameBytes{0xA3}},
  };
  for (int p = 0; p < kPlacesPerCategory; ++p) {
    EXPECT_EQ(list.rnkname[10 + p], expected[p].first) << p;
    EXPECT_EQ(list.rnkbytes[10 + p], expected[p].second) << p;
  }
  EXPECT_EQ(list.rnkbyou[11], 150);
  // The 400 stood at index 13 before the move.
  EXPECT_EQ(list.rnkbyou[14], 400);
  EXPECT_EQ(list.rnkbytes[15], NameBytes{0xEE});
}

}  // namespace
}  // namespace tavrelo
