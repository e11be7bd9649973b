/*
 * Holds each outcome's title and sentence in one table and fills a verdict's counts into a
 * sentence the caller passes, which leaves room to translate it in between.
 */
#include "verdict_words.h"

#include "text.h"

namespace tavrelo {

namespace {

// The count of wrong views stands after a blank, where the number's sign would be.
constexpr VerdictWords kWords[] = {
    {TAVRELO_TRANSLATABLE("tavrelo::Form1", "正解"),
     TAVRELO_TRANSLATABLE("tavrelo::Form1", "おめでとう！　正解です。")},
    {TAVRELO_TRANSLATABLE("tavrelo::Form1", "座標誤答"),
     TAVRELO_TRANSLATABLE("tavrelo::Form1", "残念です！ 座標が，%1ヵ所間違っています。")},
    {TAVRELO_TRANSLATABLE("tavrelo::Form1", "位置誤答"),
     TAVRELO_TRANSLATABLE("tavrelo::Form1", "残念です！ 周りの位置が， %2ヵ所間違っています。")},
    {TAVRELO_TRANSLATABLE("tavrelo::Form1", "両方誤答"),
     TAVRELO_TRANSLATABLE("tavrelo::Form1",
                          "残念です！ 座標が，%1ヶ所，周りの位置が， %2ヵ所間違っています。")},
};

// Changes the first marker only and leaves a text without it as it is, so fillCounts can try both
// on every sentence.
void replace(std::string& text, std::string_view marker, const std::string& by) {
  if (const auto at = text.find(marker); at != std::string::npos)
    text.replace(at, marker.size(), by);
}

}  // namespace

// The outcome's value is the index, so kWords must keep the enumerators' order.
const VerdictWords& verdictWords(Verdict::Outcome outcome) {
  return kWords[static_cast<int>(outcome)];
}

std::string fillCounts(std::string sentence, const Verdict& verdict) {
  // With counts 2 and 3, "%1" becomes "2" and "%2" becomes "3".
  replace(sentence, "%1", plainDigits(verdict.wrongCoordinates));
  replace(sentence, "%2", plainDigits(verdict.wrongViews));
  return sentence;
}

}  // namespace tavrelo
