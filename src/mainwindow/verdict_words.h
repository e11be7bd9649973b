#pragma once
// The words of the four verdicts: the game's own Japanese, which the main window looks
// up in its translation context. Plain C++, so that the engine's tests word the
// verdicts they check with the same table.

#include <string>

#include "translatable.h"
#include "verdict.h"

namespace tavrelo {

inline constexpr char kVerdictContext[] = "tavrelo::Form1";

// The title of an outcome, and its sentence in which %1 stands for the count of wrong
// coordinates and %2 for the count of wrong views.
struct VerdictWords {
  const char* title;
  const char* sentence;
};
const VerdictWords& verdictWords(Verdict::Outcome outcome);

// `sentence` (the table's or its translation) with its %1 and %2 replaced by the
// verdict's counts in plain digits.
std::string fillCounts(std::string sentence, const Verdict& verdict);

}  // namespace tavrelo
