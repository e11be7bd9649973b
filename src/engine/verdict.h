#pragma once
// The four verdicts of an evaluation and their words. The words are the game's own
// Japanese texts; a window that shows another language looks each one up by these
// texts, so they are marked where they are written for the tools that collect the
// texts to translate (the marker leaves the text as it is).

#include <string>

#define TAVRELO_TRANSLATABLE(context, text) text

namespace tavrelo {

struct Verdict {
  enum class Outcome { Solved, CoordinatesWrong, ViewsWrong, BothWrong };
  Outcome outcome;
  int wrongCoordinates;  // 0..5
  int wrongViews;        // 0..32
  std::string title;
  std::string text;
  bool solved() const { return outcome == Outcome::Solved; }
};

// The title of an outcome, and its sentence in which %1 stands for the count of wrong
// coordinates and %2 for the count of wrong views, each in plain digits.
struct VerdictWords {
  const char* title;
  const char* sentence;
};
const VerdictWords& verdictWords(Verdict::Outcome outcome);

// `sentence` with its %1 and %2 replaced by the counts.
std::string fillCounts(std::string sentence, int wrongCoordinates, int wrongViews);

}  // namespace tavrelo
