#include "text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavrelo {

std::string plainDigits(long long value) { return std::to_string(value); }

std::string numberText(long long value) {
  // Appended, not " " + …: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

std::string decimalText(double value) {
  if (!std::isfinite(value)) return "";
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return numberText(static_cast<long long>(value));

  // Fifteen significant digits in scientific form, then the point moved by hand:
  // an exponent would not survive readNumber, which turns "1E+21" into 1.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, result.ptr);
  const std::size_t e = scientific.find('e');
  std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
  int exponent = 0;
  std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), result.ptr, exponent);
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

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double readNumber(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!isBlank(c)) compact += c;

  std::size_t i = 0;
  bool negative = false;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
    negative = compact[i++] == '-';
  const std::size_t intStart = i;
  bool wholePartNonZero = false;
  for (; i < compact.size() && isDigit(compact[i]); ++i)
    wholePartNonZero = wholePartNonZero || compact[i] != '0';
  std::size_t digits = i - intStart;
  std::size_t end = i;
  if (i < compact.size() && compact[i] == '.') {
    std::size_t j = i + 1;
    while (j < compact.size() && isDigit(compact[j])) ++j;
    digits += j - i - 1;
    end = j;
  }
  if (digits == 0) return 0.0;

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(compact.data() + intStart, compact.data() + end, value,
                                         std::chars_format::fixed);
  (void)ptr;
  // Out of range either way: a whole part of 1 or more is too large, a value below 1
  // too small, and its nearest double is 0.
  if (ec == std::errc::result_out_of_range)
    value = wholePartNonZero ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

double roundHalfEven(double value) { return std::nearbyint(value); }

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
