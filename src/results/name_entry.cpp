#include "name_entry.h"

#include <QLineEdit>
#include <QValidator>

namespace tavrelo {

namespace {

// Controls (Cc) and format characters (Cf: bidirectional controls, zero-width
// characters): invisible in the box, and stored as "?" if they were kept.
bool isInvisible(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Other_Control || category == QChar::Other_Format;
}

class PrintableOnly : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    // The cursor stays after what was typed: it moves back by the dropped characters
    // that stood before it. A character beyond the first plane is two units.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
      qsizetype first = i;
      char32_t c = input[i].unicode();
      if (input[i].isLowSurrogate() && i > 0 && input[i - 1].isHighSurrogate()) {
        first = i - 1;
        c = QChar::surrogateToUcs4(input[first], input[i]);
      }
      const qsizetype units = i - first + 1;
      i = first;
      if (!isInvisible(c)) continue;
      input.remove(first, units);
      pos -= qBound<qsizetype>(0, pos - first, units);
    }
    return Acceptable;
  }
};

}  // namespace

void takePrintableNamesOnly(QLineEdit& entry) {
  entry.setMaxLength(kNameEntryLength);
  entry.setValidator(new PrintableOnly(&entry));
}

}  // namespace tavrelo
