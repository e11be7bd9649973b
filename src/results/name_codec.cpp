#include "name_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavrelo {

namespace {

const QString kUnknown = QStringLiteral("?");
// What Qt's converter writes for a character it cannot hold; no character maps to it.
const QByteArray kUnheldMark("\xFC\xFC");

// One converter used character by character, each from a clean state. Qt 6.4's ICU
// converters keep reporting an error after resetState(), which would turn every later
// character into "?", so one that has seen an error is replaced by a new one.
template <typename Converter>
class CleanConverter {
 public:
  explicit CleanConverter(const char* name) : name_(name), converter_(name) {}
  bool isValid() const { return converter_.isValid(); }
  Converter& clean() {
    if (converter_.hasError())
      converter_ = Converter(name_);
    else
      converter_.resetState();
    return converter_;
  }

 private:
  const char* name_;
  Converter converter_;
};

qsizetype characterLength(QStringView text, qsizetype at) {
  const bool pair =
      text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// One character (a surrogate pair counts as one) as its bytes, or "?".
QByteArray encodeCharacter(CleanConverter<QStringEncoder>& converter, QStringView character) {
  QStringEncoder& encoder = converter.clean();
  const QByteArray bytes = encoder(character);
  const bool held = !encoder.hasError() && !bytes.isEmpty() && bytes != kUnheldMark;
  return held ? bytes : kUnknown.toLatin1();
}

// The text of exactly one decoded character, or empty when the bytes are not one.
// `pending` reports bytes that only begin a character.
QString decodeCharacter(CleanConverter<QStringDecoder>& converter, QByteArrayView bytes,
                        bool& pending) {
  QStringDecoder& decoder = converter.clean();
  const QString text = decoder(bytes);
  pending = text.isEmpty() && !decoder.hasError();
  if (decoder.hasError() || text.isEmpty() || characterLength(text, 0) != text.size()) return {};
  if (isControl(text[0].unicode()) || text[0] == QChar::ReplacementCharacter) return {};
  return text;
}

QChar asciiOnly(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar(u'?');
}

}  // namespace

std::optional<QByteArray> encodeName(QStringView name, const char* converter) {
  CleanConverter<QStringEncoder> encoder(converter);
  if (!encoder.isValid()) return std::nullopt;
  QByteArray out;
  for (qsizetype i = 0; i < name.size();) {
    const qsizetype length = characterLength(name, i);
    const QByteArray bytes = encodeCharacter(encoder, name.sliced(i, length));
    if (out.size() + bytes.size() > kNameBytes) break;
    out += bytes;
    i += length;
  }
  return out;
}

QString decodeName(QByteArrayView bytes, const char* converter) {
  CleanConverter<QStringDecoder> decoder(converter);
  QString out;
  for (qsizetype i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0 || !decoder.isValid()) {
      out += byte == 0 ? QChar(u' ') : asciiOnly(byte);
      ++i;
      continue;
    }
    bool pending = false;
    QString character = decodeCharacter(decoder, bytes.sliced(i, 1), pending);
    qsizetype used = 1;
    if (pending && i + 1 < bytes.size()) {
      character = decodeCharacter(decoder, bytes.sliced(i, 2), pending);
      used = character.isEmpty() ? 1 : 2;  // a bad second byte is read again on its own
    }
    out += character.isEmpty() ? kUnknown : character;
    i += used;
  }
  return out;
}

}  // namespace tavrelo
