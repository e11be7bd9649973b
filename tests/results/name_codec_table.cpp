// Prints what the name codec makes of every character of the Basic Multilingual Plane,
// of a few beyond it (with --every-code-point, of every one), and of every pair of bytes,
// one line each, so that two converters can be compared line by line: the Linux and the
// Windows build's (scripts/test-windows.sh), ICU's and the program's own table's
// (name_codec_tables_test.py).
#include <cstdio>
#include <cstring>

#include "name_codec.h"

namespace {

void print(const char* kind, unsigned what, QStringView result) {
  std::printf(
      "%s %04X %s\n", kind, what,
      QByteArray::fromRawData(reinterpret_cast<const char*>(result.utf16()), result.size() * 2)
          .toHex()
          .constData());
}

void encoded(char32_t character) {
  const QString text = QString::fromUcs4(&character, 1);
  const std::optional<QByteArray> bytes = tavrelo::encodeName(text);
  std::printf("encode %04X %s\n", static_cast<unsigned>(character),
              bytes ? bytes->toHex().constData() : "none");
}

}  // namespace

int main(int argc, char** argv) {
  const bool every = argc > 1 && std::strcmp(argv[1], "--every-code-point") == 0;
  for (char32_t c = 0; c <= (every ? 0x10FFFF : 0xFFFF); ++c) encoded(c);
  if (!every)
    for (char32_t c : {U'\U0001F600', U'\U00020B9F'}) encoded(c);
  for (unsigned pair = 0; pair <= 0xFFFF; ++pair) {
    const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    print("decode", pair, tavrelo::decodeName(QByteArrayView(bytes, 2)));
  }
  return 0;
}
