/*
 * Writes the answer in the local 8-bit encoding, adding no line end.
 */
#include "command_line_answer.h"

#include <cstdio>

namespace tavrelo {

void tellAnswer(const QString& text, Answer answer) {
  std::fputs(text.toLocal8Bit().constData(), answer == Answer::Refusal ? stderr : stdout);
}

}  // namespace tavrelo
