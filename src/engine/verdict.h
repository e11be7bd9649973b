#pragma once
// The four verdicts of an evaluation: the outcome and the counts behind it. The windows
// word them (src/mainwindow/verdict_words.h).

namespace tavrelo {

struct Verdict {
  enum class Outcome { Solved, CoordinatesWrong, ViewsWrong, BothWrong };
  Outcome outcome;
  int wrongCoordinates;  // 0..5
  int wrongViews;        // 0..32
  bool solved() const { return outcome == Outcome::Solved; }
};

}  // namespace tavrelo
