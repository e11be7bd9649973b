#pragma once
// Text helpers shared by every window: numbers and times as the game writes them,
// and the lenient reading of a typed text as a number.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrelo {

// " 3", " 0", "-4": a blank stands in the sign position of a value that is not negative.
std::string numberText(long long value);
// "3", "0", "-4": no blank.
std::string plainDigits(long long value);
// A real value as a number text: a whole number below 10^15 exactly as numberText writes
// it, anything else with at most 15 significant digits in plain decimal notation
// (" 3.57", "-0.5", " 1000000000000000000000"), never an exponent, so readNumber reads
// it back. Infinities and NaN have no such form and give "".
std::string decimalText(double value);
// Every blank is ignored, then an optional sign, digits and an optional "." fraction
// are taken; a text without such a number reads 0. The number reads as the nearest
// double: beyond the largest it is +-infinity, below half the smallest it is 0.
double readNumber(std::string_view text);
// Nearest integer, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// h:mm:ss with hours unpadded, using division that truncates towards zero.
std::string timeText(std::int32_t seconds);

}  // namespace tavrelo
