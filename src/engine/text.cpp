#include "text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrelo {

std::string plainDigits(long long value) { return std::to_string(value); }

std::string numberText(long long value) {
  // Appended, not " " + …: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string decimalText(double value) {
  if (!std::isfinite(value)) return "";
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return numberText(static_cast<long long>(value));

  // Fifteen significant digits in scientific form, then the point moved by hand:
  // an exponent would not survive readNumber, which turns "1E+21" into 1. Only the digits
  // are taken, whatever the locale's decimal point between them.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  const std::string_view scientific(buffer);
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (isDigit(c)) digits += c;
  int exponent = 0;
  const std::string_view exponentText = scientific.substr(e + (scientific[e + 1] == '+' ? 2 : 1));
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int point = exponent + 1;  // digits before the decimal point
  std::string text;
  if (point <= 0)
    text = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  else if (static_cast<std::size_t>(point) >= digits.size())
    text = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  else
    text = digits.substr(0, point) + "." + digits.substr(point);
  return (value < 0 ? "-" : " ") + text;
}

double readNumber(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!isBlank(c)) compact += c;

  std::size_t i = 0;
  bool negative = false;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
    negative = compact[i++] == '-';
  const std::size_t intStart = i;
  while (i < compact.size() && isDigit(compact[i])) ++i;
  std::size_t digits = i - intStart;
  std::size_t end = i;
  if (i < compact.size() && compact[i] == '.') {
    std::size_t j = i + 1;
    while (j < compact.size() && isDigit(compact[j])) ++j;
    digits += j - i - 1;
    end = j;
  }
  if (digits == 0) return 0.0;

  // strtod reads the locale's decimal point; past the range of a double it gives
  // infinity, below it the nearest double (a subnormal, or 0).
  std::string number = compact.substr(intStart, end - intStart);
  const std::size_t point = number.find('.');
  if (point != std::string::npos) number.replace(point, 1, std::localeconv()->decimal_point);
  const double value = std::strtod(number.c_str(), nullptr);
  return negative ? -value : value;
}

// nearbyint follows the current rounding mode; halves go to the even neighbour under the default
// one.
double roundHalfEven(double value) { return std::nearbyint(value); }

// 3725 seconds give m = 62 and hours = 1, hence "1:02:05". Remainders keep the sign of a negative
// time, so -5 gives "0:00:-05".
std::string timeText(std::int32_t seconds) {
  const std::int32_t m = seconds / 60;
  const std::int32_t hours = m / 60;
  auto twoDigits = [](std::int32_t v) {
    std::string digits = std::to_string(v < 0 ? -static_cast<std::int64_t>(v) : v);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return v < 0 ? "-" + digits : digits;
  };
  return std::to_string(hours) + ":" + twoDigits(m % 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace tavrelo
