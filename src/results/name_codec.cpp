#include "name_codec.h"

#include "name_characters.h"

namespace tavrelo {

namespace {

const QString kUnknown = QStringLiteral("?");

qsizetype characterLength(QStringView text, qsizetype at) {
  const bool pair =
      text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The text of exactly one decoded character that may be shown, or empty when the bytes
// are not one. `pending` reports bytes that only begin a character.
QString decodeCharacter(NameCharacters& converter, QByteArrayView bytes, bool& pending) {
  const NameCharacters::Decoded decoded = converter.decode(bytes);
  const QString& text = decoded.text;
  pending = decoded.pending;
  if (text.isEmpty() || characterLength(text, 0) != text.size()) return {};
  if (isControl(text[0].unicode()) || text[0] == QChar::ReplacementCharacter) return {};
  return text;
}

// One character as its bytes, or "?". Held only when the bytes read back as that very
// character: a converter's one-way mapping (a lookalike, a control character) would show
// another name than the one typed, and the converters of the platforms differ in those.
QByteArray encodeCharacter(NameCharacters& converter, QStringView character) {
  const QByteArray bytes = converter.encode(character);
  bool pending = false;
  const bool held = !bytes.isEmpty() && decodeCharacter(converter, bytes, pending) == character;
  return held ? bytes : kUnknown.toLatin1();
}

QChar asciiOnly(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar(u'?');
}

}  // namespace

std::optional<QByteArray> encodeName(QStringView name, const char* converter) {
  const std::unique_ptr<NameCharacters> encoder = openNameCharacters(converter);
  if (!encoder) return std::nullopt;
  QByteArray out;
  for (qsizetype i = 0; i < name.size();) {
    const qsizetype length = characterLength(name, i);
    const QByteArray bytes = encodeCharacter(*encoder, name.sliced(i, length));
    if (out.size() + bytes.size() > kNameBytes) break;
    out += bytes;
    i += length;
  }
  return out;
}

QString decodeName(QByteArrayView bytes, const char* converter) {
  const std::unique_ptr<NameCharacters> decoder = openNameCharacters(converter);
  QString out;
  for (qsizetype i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0 || !decoder) {
      out += byte == 0 ? QChar(u' ') : asciiOnly(byte);
      ++i;
      continue;
    }
    bool pending = false;
    QString character = decodeCharacter(*decoder, bytes.sliced(i, 1), pending);
    qsizetype used = 1;
    if (pending && i + 1 < bytes.size()) {
      character = decodeCharacter(*decoder, bytes.sliced(i, 2), pending);
      used = character.isEmpty() ? 1 : 2;  // a bad second byte is read again on its own
    }
    out += character.isEmpty() ? kUnknown : character;
    i += used;
  }
  return out;
}

}  // namespace tavrelo
