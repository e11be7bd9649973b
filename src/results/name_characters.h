#pragma once
// One character at a time to and from code page 932: the platform's own converter
// behind one small interface, so that the rules of name_codec.h (the cut at 10 bytes,
// "?" for what cannot be held or shown) are written once for every build.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>

namespace tavrelo {

class NameCharacters {
 public:
  struct Decoded {
    QString text;          // empty when the bytes do not decode
    bool pending = false;  // the bytes only begin a character
  };

  virtual ~NameCharacters() = default;
  // The bytes of one character (a surrogate pair counts as one); empty when the code
  // page cannot hold it.
  virtual QByteArray encode(QStringView character) = 0;
  virtual Decoded decode(QByteArrayView bytes) = 0;
};

// The converter of that name; none when the platform has no such converter.
std::unique_ptr<NameCharacters> openNameCharacters(const char* converter);

}  // namespace tavrelo
