/*
 * Reduces each colour to one linear-light luminance and compares two of them.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace tavrelo {

double relativeLuminance(const QColor& colour) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // The 0.05 keeps black from dividing by zero: white and black give 1.05 / 0.05 = 21, in either
  // order.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tavrelo
