#include "text_layout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tavrelo {

namespace {

// IPAPGothic's line box: 1802 and 401 of its 2048 units to the em.
constexpr double kAscentPerEm = 1802.0 / 2048.0;
constexpr double kDescentPerEm = 401.0 / 2048.0;
constexpr double kTightestSpacingPerEm = 0.4;
constexpr double kSpacingStep = 0.25;  // pixels

// The size the face is really drawn at, which may be the requested one rounded.
double emPixels(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  if (raw.isValid()) return raw.pixelSize();
  if (font.pixelSize() > 0) return font.pixelSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return font.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96.0) / 72.0;
}

// What is worked out once per face, size and text and kept: the clock alone makes new
// texts all day, so a full store starts afresh.
template <class Key, class Value, class Make>
const Value& remembered(QHash<Key, Value>& known, const Key& key, Make make) {
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
  if (known.size() > 1000) known.clear();
  return *known.insert(key, make());
}

struct FontText {
  QFont font;
  QString text;
  bool operator==(const FontText&) const = default;
};
size_t qHash(const FontText& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.text); }

// The outline of the glyphs about the start of the baseline. Font metrics cannot serve:
// some faces report the whole em as the ink of every glyph.
QRectF inkOf(const QFont& font, const QString& text) {
  static QHash<FontText, QRectF> known;
  return remembered(known, FontText{font, text}, [&] {
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
  });
}

double inkWidth(const QFont& font, const QString& text) { return inkOf(font, text).width(); }

// Moves the ink [first, last] inside [0, size] when it crosses an edge and fits, a
// pixel clear of the edge it crossed when there is room, for the edge pixels of
// anti-aliased, hinted glyphs; the shift. Ink that stays inside is not moved.
double shiftInside(double first, double last, double size) {
  const double spare = std::min(1.0, (size - (last - first)) / 2);
  if (spare < 0) return 0;
  if (first < 0) return spare - first;
  if (last > size) return size - spare - last;
  return 0;
}

// How far the tuned-to line box moves the baseline from where the face's own line box
// puts it, for one line at the top or in the middle of a box of `height`.
double baselineShift(const QFont& font, double height, Qt::Alignment alignment) {
  const QFontMetricsF face(font);
  const LineBox line = lineBox(font);
  const double faceTop =
      alignment & Qt::AlignVCenter ? (height - face.ascent() - face.descent()) / 2 : 0;
  const double lineTop = alignment & Qt::AlignVCenter ? (height - line.height()) / 2 : 0;
  return (lineTop + line.ascent) - (faceTop + face.ascent());
}

}  // namespace

int LineBox::pixelHeight() const {
  return static_cast<int>(std::lround(ascent) + std::lround(descent));
}

LineBox lineBox(const QFont& font) {
  const double em = emPixels(font);
  return {em * kAscentPerEm, em * kDescentPerEm};
}

QFont fittedFont(const QFont& font, const QString& text, double width) {
  // A pixel to spare on each side for the edge pixels of anti-aliased, hinted glyphs.
  const double room = width - 2;
  // Spacing goes between letters: a single letter cannot be drawn closer.
  if (text.size() < 2 || inkWidth(font, text) <= room) return font;
  QFont fitted = font;
  const double tightest = -kTightestSpacingPerEm * emPixels(font);
  for (double spacing = -kSpacingStep; spacing >= tightest; spacing -= kSpacingStep) {
    fitted.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    if (inkWidth(fitted, text) <= room) return fitted;
  }
  return font;  // closer letters would not make it fit
}

namespace {

struct Placing {
  FontText fontText;
  QSizeF box;
  int alignment;
  bool tighten;
  bool operator==(const Placing&) const = default;
};
size_t qHash(const Placing& key, size_t seed = 0) {
  return qHashMulti(seed, key.fontText, key.box.width(), key.box.height(), key.alignment,
                    key.tighten);
}

// placeText for a box at the origin.
PlacedText placeInBox(const QFont& font, const QString& text, const QRectF& box,
                      Qt::Alignment alignment, bool tighten) {
  PlacedText placed{tighten ? fittedFont(font, text, box.width()) : font, box};
  const QFontMetricsF metrics(placed.font);
  // Where QPainter::drawText starts the line and puts the baseline in the box once the
  // line box is the tuned-to face's, and the ink from there.
  const double advance = metrics.horizontalAdvance(text);
  const double start = alignment & Qt::AlignHCenter ? (box.width() - advance) / 2 : 0;
  const LineBox line = lineBox(placed.font);
  const double baseline =
      (alignment & Qt::AlignVCenter ? (box.height() - line.height()) / 2 : 0) + line.ascent;
  const QRectF ink = inkOf(placed.font, text);
  const double dx = shiftInside(start + ink.left(), start + ink.right(), box.width());
  const double dy = shiftInside(baseline + ink.top(), baseline + ink.bottom(), box.height());
  placed.rect.translate(dx, baselineShift(placed.font, box.height(), alignment) + dy);
  return placed;
}

}  // namespace

PlacedText placeText(const QFont& font, const QString& text, const QRectF& box,
                     Qt::Alignment alignment, bool tighten) {
  // An empty text draws nothing wherever it stands.
  if (text.isEmpty()) return {font, box};
  // Where a text stands depends on its box's size alone: worked out once per size.
  static QHash<Placing, PlacedText> known;
  const QRectF origin(QPointF(), box.size());
  const Placing key{{font, text}, box.size(), static_cast<int>(alignment), tighten};
  PlacedText placed =
      remembered(known, key, [&] { return placeInBox(font, text, origin, alignment, tighten); });
  placed.rect.translate(box.topLeft());
  return placed;
}

void drawPlaced(QPainter& painter, const QRect& box, const QFont& font, const QString& text,
                Qt::Alignment alignment) {
  if (text.isEmpty()) return;
  const PlacedText placed = placeText(font, text, QRectF(QPointF(), box.size()), alignment);
  // The text may stand beside the rectangle it was placed by.
  painter.save();
  painter.setClipRect(box);
  painter.translate(box.topLeft());
  painter.setFont(placed.font);
  painter.drawText(placed.rect, static_cast<int>(alignment) | Qt::TextDontClip, text);
  painter.restore();
}

namespace {

// Lays `text` out in lines of `width`, one line box apart, each starting on a whole
// pixel as QPainter::drawText starts them; the height taken.
double layOut(QTextLayout& layout, double width) {
  const LineBox box = lineBox(layout.font());
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  double top = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    top = std::ceil(top);  // lines start on whole pixels
    line.setPosition(QPointF(0, top + box.ascent - line.ascent()));
    top += box.height();
  }
  layout.endLayout();
  return top;
}

}  // namespace

double wrappedHeight(const QFont& font, const QString& text, double width) {
  QTextLayout layout(text, font);
  return layOut(layout, width);
}

void drawWrapped(QPainter& painter, const QRectF& box, const QString& text) {
  QTextLayout layout(text, painter.font());
  layOut(layout, box.width());
  layout.draw(&painter, box.topLeft());
}

}  // namespace tavrelo
