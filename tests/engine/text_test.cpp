#include "text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrelo {
namespace {

TEST(Text, NumberTextAndPlainDigits) {
  const struct {
    long long value;
    const char* number;
    const char* plain;
  } cases[] = {{0, " 0", "0"},
               {3, " 3", "3"},
               {-4, "-4", "-4"},
               {32767, " 32767", "32767"},
               {-32768, "-32768", "-32768"}};
  for (const auto& c : cases) {
    EXPECT_EQ(numberText(c.value), c.number);
    EXPECT_EQ(plainDigits(c.value), c.plain);
  }
}

TEST(Text, ReadNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},      {"-", 0},     {"+", 0},       {" 3", 3},      {"1 2", 12},
      {"3.5", 3.5}, {"abc", 0},   {"-4x", -4},    {"- 4", -4},    {"+3", 3},
      {" 0", 0},    {".5", 0.5},  {"3.", 3},      {"1.2.3", 1.2}, {"x3", 0},
      {"--3", 0},   {"\t7\n", 7}, {"-0.5", -0.5}, {"３", 0},  // a full-width digit is no digit
  };
  for (const auto& c : cases) EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';

  // Past the range of a double: too large is infinite, too small the nearest double.
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    double value;
  } extremes[] = {
      {"1" + zeros, INFINITY},
      {"-1" + zeros, -INFINITY},
      {"0" + zeros + "1" + zeros, INFINITY},  // leading zeros do not make it small
      {"00.0" + zeros + "1", 0},
      {"0." + zeros + "1", 0},
      {"-0." + zeros + "1", -0.0},
      {"0." + std::string(323, '0') + "5", 0x1p-1074},  // the smallest subnormal
      {"1.5" + zeros, 1.5},
  };
  for (const auto& c : extremes) {
    EXPECT_EQ(readNumber(c.text), c.value) << c.text.size() << " characters";
    EXPECT_EQ(std::signbit(readNumber(c.text)), std::signbit(c.value))
        << c.text.size() << " characters";
  }
}

TEST(Text, RoundHalfEven) {
  const struct {
    double in, out;
  } cases[] = {{2.5, 2},   {3.5, 4},   {0.5, 0},   {-2.5, -2},
               {-3.5, -4}, {59.4, 59}, {59.6, 60}, {1.49, 1}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Text, TimeText) {
  const struct {
    std::int32_t seconds;
    const char* text;
  } cases[] = {{0, "0:00:00"},
               {59, "0:00:59"},
               {60, "0:01:00"},
               {187, "0:03:07"},
               {3600, "1:00:00"},
               {32767, "9:06:07"},
               {86399, "23:59:59"},
               // Negative times stored in a damaged file show as stored, sign per field.
               {-5, "0:00:-05"},
               {-65, "0:-01:-05"},
               {-3600, "-1:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(timeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tavrelo

// decimalText: how a real value goes back into a keypad box, so that the next digit key
// appends to it.
namespace tavrelo {
namespace {

TEST(TextDecimal, WritesPlainDecimalsWithFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {3, " 3"},
      {-4, "-4"},
      {3.57, " 3.57"},
      {-0.5, "-0.5"},
      {0.1 + 0.2, " 0.3"},
      {12345.678901234567, " 12345.6789012346"},
      {999999999999999.0, " 999999999999999"},
      {1e15, " 1000000000000000"},
      {123456789012345678.0, " 123456789012346000"},
      {1e21, " 1000000000000000000000"},
      {-1.5e-22, "-0.00000000000000000000015"},
  };
  for (const auto& c : cases) EXPECT_EQ(decimalText(c.value), c.text) << c.value;
}

TEST(TextDecimal, NonFiniteValuesHaveNoText) {
  EXPECT_EQ(decimalText(INFINITY), "");
  EXPECT_EQ(decimalText(-INFINITY), "");
  EXPECT_EQ(decimalText(NAN), "");
}

TEST(TextDecimal, ReadsBackAndTakesAnAppendedDigit) {
  for (double v : {3.57, -0.001, 123456.789, -4.0, 1e300, 2.5e-300})
    EXPECT_EQ(readNumber(decimalText(v)), v) << v;
  EXPECT_EQ(readNumber(decimalText(3.5) + " 7"), 3.57);
  EXPECT_EQ(readNumber(decimalText(1e21) + " 5"), 1e22);  // stays huge, not "1E+21" read as 1
}

}  // namespace
}  // namespace tavrelo
