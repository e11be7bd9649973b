#pragma once
// Where a designed text stands in its box, the same with every Japanese gothic face.
//
// Faces differ most in their line boxes: IPAPGothic, the face the layout is tuned to,
// sets 0.88 em above the baseline and 0.196 em below it; Noto Sans CJK JP sets
// 1.16 em and 0.29 em. Every one of them draws its ideographs and kana in the same em
// box (0.88 em above the baseline, 0.12 em below), so texts are laid out on the line
// box of the tuned-to face whatever face is installed: the ink lands where it does with
// IPAPGothic, and a label that sizes itself to its text gets the same height.
//
// Faces also differ in width: where IPAPGothic gives "（" or "，" half an em, others give
// a full em with the ink at one side. A text whose ink fits its box is moved inside
// it; one whose ink is wider has its letters drawn closer until it fits.

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavrelo {

// The line box of the tuned-to face for `font`'s size, in pixels.
struct LineBox {
  double ascent;
  double descent;
  double height() const { return ascent + descent; }
  int pixelHeight() const;  // as whole pixels: the rounded ascent plus the rounded descent
};
LineBox lineBox(const QFont& font);

// `font` with its letters drawn just close enough for the ink of `text` to fit in
// `width` pixels, but never closer by more than 0.4 em; `font` itself when it
// fits as it is or cannot be made to fit.
QFont fittedFont(const QFont& font, const QString& text, double width);

// A single line of text in a box: the font to draw with, and the rectangle to hand to
// QPainter::drawText with the same alignment so that the text stands as described above.
// Worked out once for each font, text, box size and alignment; an empty text is not
// measured at all.
struct PlacedText {
  QFont font;
  QRectF rect;
};
// With `tighten` false the letters keep their spacing, and a text too wide is clipped.
PlacedText placeText(const QFont& font, const QString& text, const QRectF& box,
                     Qt::Alignment alignment, bool tighten = true);

// Draws `text` in `box` of `painter`'s device as placeText places it, in `font` and the
// painter's pen; the box's edges clip it.
void drawPlaced(QPainter& painter, const QRect& box, const QFont& font, const QString& text,
                Qt::Alignment alignment);

// Text broken into lines within `width`, one line box apart.
double wrappedHeight(const QFont& font, const QString& text, double width);
void drawWrapped(QPainter& painter, const QRectF& box, const QString& text);

}  // namespace tavrelo
