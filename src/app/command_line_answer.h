#pragma once
// Where the command line's answer goes: on a terminal's standard output or error, or,
// for a Windows program started without one, in a box.

#include <QString>

namespace tavrelo {

enum class Answer { Help, Version, Refusal };

// Tells `text`, which ends with a line end: the help and the version on standard
// output, a refusal on standard error.
void tellAnswer(const QString& text, Answer answer);

}  // namespace tavrelo
