// Code page 932 from the program's own table, for the builds without ICU (the browser's):
// cp932_table.h is generated from the Linux build's converter (cp932_table/), and a test
// compares the two over every character and byte pair.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "cp932_table.h"
#include "cp932_table_layout.h"
#include "name_characters.h"
#include "name_codec.h"

namespace tavrelo {

namespace {

using namespace cp932;

QByteArray asBytes(std::uint16_t code) {
  if (code <= 0xFF) return QByteArray(1, static_cast<char>(code));
  const char two[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  return QByteArray(two, 2);
}

// Character and bytes, sorted by character: the first bytes in byte order that decode to
// each character, then the converter's own choices over them.
using Codes = std::vector<std::pair<char16_t, std::uint16_t>>;

Codes makeCodes() {
  Codes codes;
  auto add = [&](std::uint16_t unit, std::uint16_t bytes) {
    if (unit != kNone && unit != kLead) codes.emplace_back(unit, bytes);
  };
  for (unsigned byte = 0; byte < 256; ++byte) add(kSingles[byte], static_cast<std::uint16_t>(byte));
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (kLeadRows[lead] == kNoRow) continue;
    const std::uint16_t* row = kRows + kLeadRows[lead] * kRowLength;
    for (unsigned i = 0; i < kRowLength; ++i)
      add(row[i], static_cast<std::uint16_t>(lead << 8 | (kFirstTrail + i)));
  }
  // Stable, so that of several codes for one character the first in byte order comes first.
  std::stable_sort(codes.begin(), codes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  codes.erase(std::unique(codes.begin(), codes.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              codes.end());
  for (size_t i = 0; i < std::size(kChoices); i += 2) {
    const auto unit = static_cast<char16_t>(kChoices[i]);
    const auto at = std::lower_bound(codes.begin(), codes.end(), unit,
                                     [](const auto& code, char16_t u) { return code.first < u; });
    if (at != codes.end() && at->first == unit)
      at->second = kChoices[i + 1];
    else
      codes.insert(at, {unit, kChoices[i + 1]});
  }
  return codes;
}

const Codes& codes() {
  static const Codes made = makeCodes();
  return made;
}

class TableNameCharacters final : public NameCharacters {
 public:
  QByteArray encode(QStringView character) override {
    if (character.size() != 1) return {};
    const Codes& all = codes();
    const char16_t unit = character[0].unicode();
    const auto at = std::lower_bound(all.begin(), all.end(), unit,
                                     [](const auto& code, char16_t u) { return code.first < u; });
    if (at == all.end() || at->first != unit || at->second == kUnwritten) return {};
    return asBytes(at->second);
  }

  Decoded decode(QByteArrayView bytes) override {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const std::uint16_t single = kSingles[first];
    if (bytes.size() == 1) {
      if (single == kLead) return {{}, true};
      return single == kNone ? Decoded{} : Decoded{QString(QChar(single)), false};
    }
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (bytes.size() != 2 || kLeadRows[first] == kNoRow || trail < kFirstTrail ||
        trail > kLastTrail)
      return {};
    const std::uint16_t unit = kRows[kLeadRows[first] * kRowLength + (trail - kFirstTrail)];
    return unit == kNone ? Decoded{} : Decoded{QString(QChar(unit)), false};
  }
};

}  // namespace

std::unique_ptr<NameCharacters> openNameCharacters(const char* converter) {
  if (std::strcmp(converter, kNameConverter) != 0) return nullptr;
  return std::make_unique<TableNameCharacters>();
}

}  // namespace tavrelo
