#pragma once
// Contrast of two colours as the web's accessibility guidelines measure it, from 1:1
// (the same) to 21:1 (black on white): what the focus ring chooses its colour by, and
// what the tests read off a window's pixels.

#include <QColor>

namespace tavrelo {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace tavrelo
