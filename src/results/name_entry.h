#pragma once
// What the name entry takes: printable text only, and not much of it, so that a pasted
// tab or line break never reaches the file and a huge paste cannot hold up the window.

class QLineEdit;

namespace tavrelo {

// Room for a name well past the 10 characters that are stored, shown whole in its row
// while typed.
constexpr int kNameEntryLength = 32;

// Drops control and format characters (the categories Cc and Cf: U+0000 to U+001F,
// U+007F to U+009F, bidirectional controls, zero-width characters), the line and
// paragraph separators (Zl, Zp) and the default-ignorable characters (the Hangul
// fillers U+115F, U+1160, U+3164 and U+FFA0, variation selectors, tags) however they
// come in, typed, pasted or from an input method, and bounds the length.
void takePrintableNamesOnly(QLineEdit& entry);

}  // namespace tavrelo
