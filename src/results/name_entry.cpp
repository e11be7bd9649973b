#include "name_entry.h"

#include <QLineEdit>
#include <QValidator>

namespace tavrelo {

namespace {

// The characters Unicode says to show as nothing when a font has no glyph for them
// (Default_Ignorable_Code_Point): the Hangul fillers, variation selectors, tags and the
// like, which look like a blank or like nothing at all.
struct Range {
  char32_t first, last;
};
constexpr Range kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Controls (Cc), format characters (Cf: bidirectional controls, zero-width characters),
// the line and paragraph separators (Zl, Zp) and the default-ignorable ones: invisible
// in the box, or a line break in a row, and stored as "?" or as a blank if they were kept.
bool isInvisible(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: break;
  }
  for (const Range& range : kDefaultIgnorable)
    if (c >= range.first && c <= range.last) return true;
  return false;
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
