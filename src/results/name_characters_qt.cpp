// Code page 932 through Qt's converters, which come from ICU on Linux.
#include <QStringDecoder>
#include <QStringEncoder>

#include "name_characters.h"

namespace tavrelo {

namespace {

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

class QtNameCharacters final : public NameCharacters {
 public:
  explicit QtNameCharacters(const char* name) : encoder_(name), decoder_(name) {}
  bool isValid() const { return encoder_.isValid() && decoder_.isValid(); }

  QByteArray encode(QStringView character) override {
    QStringEncoder& encoder = encoder_.clean();
    const QByteArray bytes = encoder(character);
    return encoder.hasError() || bytes == kUnheldMark ? QByteArray() : bytes;
  }

  Decoded decode(QByteArrayView bytes) override {
    QStringDecoder& decoder = decoder_.clean();
    const QString text = decoder(bytes);
    if (decoder.hasError()) return {};
    return {text, text.isEmpty()};
  }

 private:
  CleanConverter<QStringEncoder> encoder_;
  CleanConverter<QStringDecoder> decoder_;
};

}  // namespace

std::unique_ptr<NameCharacters> openNameCharacters(const char* converter) {
  auto characters = std::make_unique<QtNameCharacters>(converter);
  if (!characters->isValid()) return nullptr;
  return characters;
}

}  // namespace tavrelo
