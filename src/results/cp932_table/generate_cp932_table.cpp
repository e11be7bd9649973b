// Writes code page 932 as the system's converter (ICU's "windows-31j" through Qt) has
// it, as C++ arrays for name_characters_table.cpp: the builds without ICU (the browser's)
// convert names with this table, made from the same converter the Linux build uses.
//   generate_cp932_table OUTPUT
#include <QFile>
#include <QString>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "cp932_table_layout.h"
#include "name_characters.h"
#include "name_codec.h"

namespace {

using namespace tavrelo::cp932;

// One UTF-16 unit decoded from the bytes, or kNone. ICU writes U+FFFD for a pair it has
// no character for and two characters for a pair whose second byte is not a trail byte.
char16_t decoded(tavrelo::NameCharacters& characters, QByteArrayView bytes, bool& pending) {
  const tavrelo::NameCharacters::Decoded result = characters.decode(bytes);
  pending = result.pending;
  if (result.text.size() != 1 || result.text[0] == QChar::ReplacementCharacter) return kNone;
  return result.text[0].unicode();
}

QString hex(unsigned value) { return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')); }

QString list(const std::vector<unsigned>& values) {
  QString out;
  for (size_t i = 0; i < values.size(); ++i)
    out += (i % 12 == 0 ? QStringLiteral("\n    ") : QStringLiteral(" ")) + hex(values[i]) + u',';
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const std::unique_ptr<tavrelo::NameCharacters> characters =
      tavrelo::openNameCharacters(tavrelo::kNameConverter);
  if (!characters) {
    std::fprintf(stderr, "%s: no %s converter here\n", argv[0], tavrelo::kNameConverter);
    return 1;
  }

  // Decoding: every single byte, then every pair after a byte that begins one.
  std::vector<unsigned> singles, leadRows, rows;
  std::map<char16_t, unsigned> firstBytes;  // the first bytes, in byte order, for a character
  auto note = [&](char16_t unit, unsigned bytes) {
    if (unit != kNone) firstBytes.try_emplace(unit, bytes);
  };
  std::vector<unsigned> leads;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char one = static_cast<char>(byte);
    bool pending = false;
    const char16_t unit = decoded(*characters, QByteArrayView(&one, 1), pending);
    singles.push_back(pending ? kLead : unit);
    if (pending) leads.push_back(byte);
    note(unit, byte);
  }
  for (unsigned lead = 0; lead < 256; ++lead) {
    std::vector<unsigned> row;
    bool any = false;
    if (singles[lead] == kLead) {
      for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        bool pending = false;
        const char16_t unit = decoded(*characters, QByteArrayView(two, 2), pending);
        row.push_back(unit);
        any = any || unit != kNone;
        note(unit, lead << 8 | trail);
      }
    }
    leadRows.push_back(any ? rows.size() / kRowLength : kNoRow);
    if (any) rows.insert(rows.end(), row.begin(), row.end());
  }

  // Encoding: the bytes the converter writes for each character, where they are not the
  // first bytes that decode to it (a character with two codes; one only written).
  std::vector<unsigned> choices;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const QByteArray bytes = characters->encode(QString::fromUcs4(&c, 1));
    if (!bytes.isEmpty() && c > 0xFFFF) {
      std::fprintf(stderr, "%s: U+%X is held beyond the table's reach\n", argv[0], unsigned(c));
      return 1;
    }
    const unsigned written = bytes.size() == 2 ? static_cast<unsigned char>(bytes[0]) << 8 |
                                                     static_cast<unsigned char>(bytes[1])
                             : bytes.size() == 1 ? static_cast<unsigned char>(bytes[0])
                                                 : kUnwritten;
    const auto first = firstBytes.find(static_cast<char16_t>(c));
    const unsigned expected = c <= 0xFFFF && first != firstBytes.end() ? first->second : kUnwritten;
    if (written != expected) choices.insert(choices.end(), {unsigned(c), written});
  }

  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  const QString text =
      QStringLiteral(
          "// Made by generate_cp932_table from the system's %1 converter; not edited.\n"
          "#pragma once\n#include <cstdint>\n"
          "namespace tavrelo::cp932 {\n"
          "inline constexpr std::uint16_t kSingles[256] = {%2\n};\n"
          "inline constexpr std::uint8_t kLeadRows[256] = {%3\n};\n"
          "inline constexpr std::uint16_t kRows[%4] = {%5\n};\n"
          "// Pairs of character and bytes written for it.\n"
          "inline constexpr std::uint16_t kChoices[%6] = {%7\n};\n"
          "}  // namespace tavrelo::cp932\n")
          .arg(QString::fromLatin1(tavrelo::kNameConverter), list(singles), list(leadRows))
          .arg(rows.size())
          .arg(list(rows))
          .arg(choices.size())
          .arg(list(choices));
  out.write(text.toUtf8());
  return out.error() == QFileDevice::NoError ? 0 : 1;
}
