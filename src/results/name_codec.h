#pragma once
// Names in the ranking file are code page 932 bytes (Microsoft's mapping of Shift_JIS).
// These two functions are the only place that converts; each platform brings its own
// code page 932 converter (name_characters.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace tavrelo {

constexpr int kNameBytes = 10;
inline constexpr char kNameConverter[] = "windows-31j";

// The name as at most 10 bytes, cut before the first character that does not fit
// whole; a character code page 932 cannot hold becomes "?". No padding. Empty when
// no converter of that name exists, so that no wrong bytes are ever written.
std::optional<QByteArray> encodeName(QStringView name, const char* converter = kNameConverter);

// The stored bytes as text, one character per byte or byte pair: a zero byte reads
// as a blank, a byte that does not decode (or decodes to a control character) as "?".
// Without a converter only printable ASCII decodes.
QString decodeName(QByteArrayView bytes, const char* converter = kNameConverter);

}  // namespace tavrelo
