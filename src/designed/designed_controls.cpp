/*
 * Builds child widgets from design rows, giving each its name, font, colours, caption and place. A
 * widget returned here belongs to the parent it was made in. Further elements of a control array
 * are made from the live element 0, not from its row, so what has changed on it by then is carried
 * over. Colours left at kSystem put no palette on a widget, and the copying functions rely on that
 * to tell its own colours from inherited ones.
 */
#include "designed_controls.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "designed_button.h"
#include "designed_label.h"
#include "shared_palette_style.h"
#include "widgets.h"

namespace tavrelo {

namespace {

using design::kSystem;

void setFont(QWidget& widget, double points) {
  if (points != design::kWindowFont) widget.setFont(gothicFont(points));
}

// Sets the roles a designed colour stands for; kSystem leaves the toolkit's colour.
// The system's text is the design's black on the design's own grounds: a dark theme's
// light text would be unreadable there, so a designed ground always takes black.
void setRoles(QWidget& widget, QPalette::ColorRole backRole, design::Bgr back,
              QPalette::ColorRole foreRole, design::Bgr fore) {
  // Returning before setPalette keeps Qt::WA_SetPalette unset, so the widget goes on following its
  // parent's palette and its copies do too.
  if (back == kSystem && fore == kSystem) return;
  if (back != kSystem && fore == kSystem) fore = design::kBlack;
  QPalette palette = widget.palette();
  if (back != kSystem) palette.setColor(backRole, bgrColor(back));
  if (fore != kSystem) palette.setColor(foreRole, bgrColor(fore));
  widget.setPalette(palette);
}

// Rows mark their captions for translation in the context of their window's class.
QString captionOf(const QWidget& parent, const design::Control& c) {
  // The context is the class of the top-level window above the widget passed in, so a control must
  // already stand inside its window when its caption is looked up; otherwise the context would be
  // another class.
  return QCoreApplication::translate(parent.window()->metaObject()->className(), c.caption);
}

// A button or a text box: its caption, face, colours in the given roles, and place.
template <class Widget>
Widget* makeCaptioned(QWidget& parent, const design::Control& c, QPalette::ColorRole backRole,
                      QPalette::ColorRole foreRole) {
  auto* widget = new Widget(captionOf(parent, c), &parent);
  widget->setObjectName(QString::fromUtf8(c.name));
  setFont(*widget, c.points);
  setRoles(*widget, backRole, c.back, foreRole, c.fore);
  widget->setGeometry(placeOf(c.place));
  return widget;
}

}  // namespace

Qt::Alignment alignmentOf(const design::Control& c) {
  return (c.align == design::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
         (c.line == design::Line::Middle ? Qt::AlignVCenter : Qt::AlignTop);
}

QRect placeOf(const design::Twips& place, double dx, double dy) {
  const design::Pixels p = design::inPixels(place);
  // The offset is added before any rounding: 100 twips are 6.67 pixels, and with a dx of 0.5
  // pixelRect gets 7.17.
  return pixelRect(p.left + dx, p.top + dy, p.width, p.height);
}

// The order matters for an auto-size label: font, alignment and wrapping are set before the text
// because the size is measured from them, and the geometry comes first so that the measuring
// changes only the width and height.
void styleLabel(QLabel& label, const design::Control& c) {
  label.setObjectName(QString::fromUtf8(c.name));
  label.setTextFormat(Qt::PlainText);
  setFont(label, c.points);
  label.setAlignment(alignmentOf(c));
  label.setWordWrap(c.fit == design::Fit::Wrap);
  // Labels are opaque.
  setRoles(label, QPalette::Window, c.back, QPalette::WindowText, c.fore);
  // Only a label with a designed ground fills its box; with kSystem the parent's ground shows
  // through.
  label.setAutoFillBackground(c.back != kSystem);
  label.setGeometry(placeOf(c.place));
  const QString caption = captionOf(label, c);
  if (c.fit == design::Fit::Auto)
    setAutoSizedText(label, caption);
  else
    label.setText(caption);
}

QLabel* makeLabel(QWidget& parent, const design::Control& c) {
  auto* label = new DesignedLabel(&parent);
  styleLabel(*label, c);
  return label;
}

QPushButton* makeButton(QWidget& parent, const design::Control& c) {
  auto* button = makeCaptioned<DesignedButton>(parent, c, QPalette::Button, QPalette::ButtonText);
  paintWithSharedPalettes(*button);
  return button;
}

QLineEdit* makeTextBox(QWidget& parent, const design::Control& c) {
  return makeCaptioned<QLineEdit>(parent, c, QPalette::Base, QPalette::Text);
}

QFrame* makeLine(QWidget& parent, const design::Control& c) {
  auto* line = new QFrame(&parent);
  line->setObjectName(QString::fromUtf8(c.name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(1);
  const design::Pixels p = design::inPixels(c.place);
  // The designed height is 0, which would leave nothing to paint, so the frame gets one pixel. A
  // plain frame is drawn in the WindowText colour, hence the row's fore colour below; its back
  // colour is not used.
  line->setGeometry(pixelRect(p.left, p.top, p.width, 1));
  setRoles(*line, QPalette::Window, kSystem, QPalette::WindowText, c.fore);
  return line;
}

void designWindow(QWidget& window, const design::Twips& client, design::Bgr back,
                  design::Bgr fore) {
  // Only the width and height of the client place count: 6000 by 4500 twips give a window of 400
  // by 300 pixels.
  window.setFixedSize(placeOf({0, 0, client.width, client.height}).size());
  setRoles(window, QPalette::Window, back, QPalette::WindowText, fore);
  window.setAutoFillBackground(true);
}

QString elementName(const QObject& element0, int index) {
  // Everything from the first underscore on is replaced, so an array's own name must not contain
  // one.
  return element0.objectName().section(QLatin1Char('_'), 0, 0) + QLatin1Char('_') +
         QString::number(index);
}

void copyElementLook(const QLabel& element0, QLabel& copy, int index) {
  copy.setObjectName(elementName(element0, index));
  copy.setTextFormat(element0.textFormat());
  copy.setFont(element0.font());
  // An inherited palette is not copied, since setting it would cut the copy off from later changes
  // of the parent's palette.
  if (element0.testAttribute(Qt::WA_SetPalette)) copy.setPalette(element0.palette());
  copy.setAutoFillBackground(element0.autoFillBackground());
  copy.setAlignment(element0.alignment());
  copy.setWordWrap(element0.wordWrap());
  copy.setText(element0.text());
  copy.setGeometry(element0.geometry());
  // An explicit hide keeps the copy hidden even when its window is shown later; the caller has to
  // show it.
  copy.hide();
}

QLabel* copyElement(const QLabel& element0, int index) {
  auto* copy = new DesignedLabel(element0.parentWidget());
  copyElementLook(element0, *copy, index);
  return copy;
}

QPushButton* copyElement(const QPushButton& element0, int index) {
  auto* copy = new DesignedButton(QString(), element0.parentWidget());
  copy->setObjectName(elementName(element0, index));
  // A style set on one widget does not pass to a copy, so it is given again here.
  paintWithSharedPalettes(*copy);
  copy->setFont(element0.font());
  if (element0.testAttribute(Qt::WA_SetPalette)) copy->setPalette(element0.palette());
  copy->setText(element0.text());
  copy->setGeometry(element0.geometry());
  copy->hide();
  return copy;
}

void setAutoSizedText(QLabel& label, const QString& text) {
  if (label.text() == text) return;  // the clock rewrites the same text between seconds
  label.setText(text);
  // Resizes to the size hint for the text just set, leaving the top left corner in place. A text
  // equal to the current one never gets here, so a font changed alone does not resize the label.
  label.adjustSize();
}

}  // namespace tavrelo
