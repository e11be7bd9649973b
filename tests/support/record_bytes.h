#pragma once
// Ranking records as the file stores them, built byte by byte so that a failing
// comparison shows which bytes differ.

#include <QByteArray>
#include <cstdint>

namespace tavrelo::testing {

// One 12-byte record: the raw name bytes padded with spaces, the time little-endian.
inline QByteArray recordBytes(const QByteArray& name, std::int16_t seconds) {
  QByteArray bytes = name.leftJustified(10, ' ', true);
  const auto time = static_cast<std::uint16_t>(seconds);
  bytes.append(static_cast<char>(time & 0xFF));
  bytes.append(static_cast<char>(time >> 8));
  return bytes;
}

}  // namespace tavrelo::testing
