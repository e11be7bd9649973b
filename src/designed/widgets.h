#pragma once
// Small helpers for laying windows out as designed: places in twips (15 to the pixel)
// with fractional pixels carried, colours as &H00BBGGRR; and the designed face (fonts.h).

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string_view>

#include "fonts.h"

class QWidget;

namespace tavrelo {

// Rounds edges, not sizes, so equal gaps between equal cells stay equal on screen.
QRect pixelRect(double left, double top, double width, double height);

// &H00BBGGRR: red is the low byte.
QColor bgrColor(std::uint32_t bgr);

// The engine's texts are UTF-8.
QString qtText(std::string_view utf8);

// Sets an opaque background and a text colour on a widget.
void setColours(QWidget& widget, std::uint32_t back, std::uint32_t text);

}  // namespace tavrelo
