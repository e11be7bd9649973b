// Merging a new time into the run bests and the five best of its category.
#include <gtest/gtest.h>

#include "ranking_merge.h"

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;
using Five = std::array<std::int16_t, kPlacesPerCategory>;
using Three = std::array<std::int16_t, kRunBestPlaces>;

TEST(RankingMerge, ANewTimeGoesAboveEqualTimesAndAnEmptyEntryTakesUpToOneHour) {
  struct Case {
    const char* what;
    Five times;
    Three best;
    std::int16_t time;
    int place;  // 0..4, or -1 when the time does not enter the list
    Five timesAfter;
    Three bestAfter;
  };
  const Five empty = {3600, 3600, 3600, 3600, 3600};
  const Five listed = {100, 200, 300, 400, 500};
  const Case cases[] = {
      {"3600 enters an empty list", empty, {3600, 3600, 3600}, 3600, 0, empty, {3600, 3600, 3600}},
      {"3601 does not", empty, {3600, 3600, 3600}, 3601, -1, empty, {3600, 3600, 3600}},
      {"a tie goes above", listed, {250, 300, 400}, 300, 2, {100, 200, 300, 300, 400}, {250, 300, 300}},
      {"last place", listed, {3600, 3600, 3600}, 500, 4, listed, {500, 3600, 3600}},
      {"run bests only", listed, {3600, 3600, 3600}, 501, -1, listed, {501, 3600, 3600}},
      {"neither", listed, {10, 20, 30}, 501, -1, listed, {10, 20, 30}},
      {"first of all", listed, {10, 20, 30}, 5, 0, {5, 100, 200, 300, 400}, {5, 10, 20}},
      {"negative times stay above", {-5, 100, 200, 300, 400}, {-9, 3600, 3600}, 50, 1,
       {-5, 50, 100, 200, 300}, {-9, 50, 3600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int category = 0; category < kCategoryCount; ++category) {
      RankingList list;
      const int first = kPlacesPerCategory * category;
      std::copy(c.times.begin(), c.times.end(), list.rnkbyou.begin() + first);
      const RankingList before = list;
      Three best = c.best;
      mergeRunBest(best, c.time);
      EXPECT_EQ(best, c.bestAfter);

      const std::optional<int> place = listPlace(list, category, c.time);
      EXPECT_EQ(place, c.place < 0 ? std::nullopt : std::optional(first + c.place)) << category;
      if (place) placeInList(list, *place, c.time);
      EXPECT_TRUE(std::equal(c.timesAfter.begin(), c.timesAfter.end(), list.rnkbyou.begin() + first));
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
    list.rnkbytes[i] = NameBytes{static_cast<unsigned char>(0xA0 + p)};
  }
  list.rnkbytes[15] = NameBytes{0xEE};  // category 3 is not moved
  placeInList(list, 11, 150);
  const std::pair<QString, std::optional<NameBytes>> expected[] = {
      {u"n0"_s, NameBytes{0xA0}}, {u"ここです！"_s, std::nullopt}, {u"n1"_s, NameBytes{0xA1}},
      {u"n2"_s, NameBytes{0xA2}}, {u"n3"_s, NameBytes{0xA3}},
  };
  for (int p = 0; p < kPlacesPerCategory; ++p) {
    EXPECT_EQ(list.rnkname[10 + p], expected[p].first) << p;
    EXPECT_EQ(list.rnkbytes[10 + p], expected[p].second) << p;
  }
  EXPECT_EQ(list.rnkbyou[11], 150);
  EXPECT_EQ(list.rnkbyou[14], 400);
  EXPECT_EQ(list.rnkbytes[15], NameBytes{0xEE});
}

}  // namespace
}  // namespace tavrelo
