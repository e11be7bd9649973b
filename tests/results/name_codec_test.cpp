#include "name_codec.h"

#include <gtest/gtest.h>

#include <QString>

namespace tavrelo {
namespace {

using namespace Qt::Literals::StringLiterals;

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

TEST(NameCodec, EncodesIntoAtMostTenBytes) {
  struct Case {
    QString name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {u"ここです！"_s, hex("82B182B182C582B78149")},
      {u"～"_s, hex("8160")},  // Microsoft's mapping, not U+301C
      {u"－"_s, hex("817C")},
      {u"髙"_s, hex("FBFC")},     // FC as a second byte is no error mark
      {u"ｱｲｳ"_s, hex("B1B2B3")},  // half-width katakana take one byte
      {u"abcdefghijkl"_s, "abcdefghij"},
      {u"aＡＢＣＤＥ"_s, hex("618260826182628263")},  // Ｅ would need bytes 10 and 11
      {u"ＡＢＣＤＥＦ"_s, hex("82608261826282638264")},
      {u"é"_s, "?"},
      {u"a😀b"_s, "a?b"},                        // one "?" for the whole surrogate pair
      {QString(QChar(0xD800)) + u"x"_s, "?x"},  // a lone surrogate
      {u"〜¥"_s, "??"},
      {u"a\tb\x7F"_s, "a?b?"},        // control characters would never show
      {QString(QChar(0xF86F)), "?"},  // one way to 8782, which reads back as №
      {QString(), QByteArray()},
  };
  for (const Case& c : cases) {
    const std::optional<QByteArray> bytes = encodeName(c.name);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->toHex(' '), c.bytes.toHex(' ')) << c.name.toStdString();
  }
}

TEST(NameCodec, DecodesStoredBytes) {
  struct Case {
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {hex("82B182B182C582B78149"), u"ここです！"_s},
      {hex("8160817C"), u"～－"_s},
      {QByteArray(10, '\0'), QString(10, u' ')},
      {QByteArray("ab") + QByteArray(8, '\0'), u"ab        "_s},
      {QByteArray("abcdefghi\x82"), u"abcdefghi?"_s},  // a first byte without its second
      {hex("8120"), u"? "_s},                          // a bad second byte is read on its own
      {hex("80A0FDFEFF"), u"?????"_s},
      {hex("017F1A"), u"???"_s},  // control characters never show
      {hex("FCFC"), u"??"_s},
      {hex("B1"), u"ｱ"_s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decodeName(c.bytes), c.text) << c.bytes.toHex(' ').toStdString();
}

// Every byte and byte pair: nothing that reaches the screen is a control character or
// a converter's error mark, and what is shown writes back as bytes that show the same.
TEST(NameCodec, EveryBytePairDecodesCleanlyAndWritesBackTheSameText) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char raw[2] = {static_cast<char>(first), static_cast<char>(second)};
      const QString text = decodeName(QByteArrayView(raw, 2));
      ASSERT_FALSE(text.isEmpty());
      for (QChar c : text) {
        ASSERT_GE(c.unicode(), 0x20) << first << " " << second;
        ASSERT_FALSE(c.unicode() >= 0x7F && c.unicode() <= 0x9F) << first << " " << second;
        ASSERT_NE(c, QChar::ReplacementCharacter) << first << " " << second;
      }
      const std::optional<QByteArray> back = encodeName(text);
      ASSERT_TRUE(back.has_value());
      ASSERT_LE(back->size(), 2);
      ASSERT_EQ(decodeName(*back), text) << first << " " << second;
    }
  }
}

TEST(NameCodec, WithoutAConverterNothingIsEncodedAndOnlyAsciiReads) {
  EXPECT_FALSE(encodeName(u"abc", "no-such-converter").has_value());
  EXPECT_EQ(decodeName(QByteArray("ab\x82\xA0") + QByteArray(1, '\0'), "no-such-converter"),
            u"ab?? "_s);
}

}  // namespace
}  // namespace tavrelo
