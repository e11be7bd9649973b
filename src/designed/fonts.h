#pragma once
// The designed face "ＭＳ Ｐゴシック" and what stands in for it: a Japanese gothic face
// that is installed, at the pixel sizes the design was drawn at.

#include <QFont>
#include <QString>
#include <functional>
#include <iostream>

namespace tavrelo {

struct Platform;

inline const QString kGothicFace = QStringLiteral("ＭＳ Ｐゴシック");

// The designed face at `points` as designed for 96 dots per inch, where the designed
// pixels are meant too. When Qt scales the windows it also brings the font DPI to 96 and
// the points stand as they are; when it does not and the desktop sets another font DPI
// (Xft.dpi), the points are converted so that the text keeps its designed pixel size.
QFont gothicFont(double points);

// Makes the designed face resolve to an installed Japanese gothic face: IPAPGothic
// first, whose metrics match the designed face's, then faces drawn alike, then any face
// with Japanese glyphs. From then on gothicFont names that face itself.
void installFontSubstitutions();
// That, and the application's own font (menus, the keypad's keys) at its 96-dpi size,
// its Japanese letters in the face that stands in for the designed one.
void installDesignedFonts();

// Whether any installed face has Japanese glyphs. When none has, every text would show
// as empty boxes: says so in one line on `log` and in a message box in English (a
// Japanese one could not be read), and returns false; the program starts all the same.
// `then` is called once the box has closed, at once when there was none.
bool reportMissingJapaneseFace(Platform& platform, std::function<void()> then,
                               std::ostream& log = std::cerr);

}  // namespace tavrelo
