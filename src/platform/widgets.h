#pragma once
// Small helpers for laying windows out as designed: places in twips (15 to the pixel)
// with fractional pixels carried, colours as &H00BBGGRR, the Japanese gothic face.

#include <QColor>
#include <QFont>
#include <QRect>
#include <cstdint>

class QLabel;
class QWidget;

namespace tavrelo {

constexpr double kTwipsPerPixel = 15.0;
constexpr double pixels(double twips) { return twips / kTwipsPerPixel; }

// Rounds edges, not sizes, so equal gaps between equal cells stay equal on screen.
QRect pixelRect(double left, double top, double width, double height);
inline QRect twipsRect(double left, double top, double width, double height) {
  return pixelRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// &H00BBGGRR: red is the low byte.
QColor bgrColor(std::uint32_t bgr);

inline const QString kGothicFace = QStringLiteral("ＭＳ Ｐゴシック");
QFont gothicFont(double points);
// Makes the designed face resolve to a Japanese gothic face that is installed.
void installFontSubstitutions();

// A new element of a control array takes every property its element 0 has at that
// moment (font, colours, alignment, text, place) and starts hidden.
void copyLabelLook(const QLabel& model, QLabel& copy);

// Sets an opaque background and a text colour on a widget.
void setColours(QWidget& widget, std::uint32_t back, std::uint32_t text);

}  // namespace tavrelo
