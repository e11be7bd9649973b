#include "name_entry.h"

#include <QLineEdit>
#include <QValidator>

namespace tavrelo {

namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

class PrintableOnly : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    // The cursor stays after what was typed: it moves back by the dropped characters
    // that stood before it.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
      if (!isControl(input[i])) continue;
      input.remove(i, 1);
      if (i < pos) --pos;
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
