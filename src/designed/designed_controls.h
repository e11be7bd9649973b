#pragma once
// The one builder of designed controls: every window makes its buttons, labels, text
// boxes and lines from their design rows (design.h) here, and the elements of its
// control arrays as copies of element 0.

#include <QRect>
#include <QString>

#include "design.h"

class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace tavrelo {

// The designed place moved by (dx, dy) pixels, fractions carried and only the edges
// rounded (pixelRect).
QRect placeOf(const design::Twips& place, double dx = 0, double dy = 0);
// Where a designed text stands in its box: left or centred, at the top or in the middle.
Qt::Alignment alignmentOf(const design::Control& control);

// Captions are shown in the program's language: a row marks its caption with
// QT_TRANSLATE_NOOP in the context of its window's class ("tavrelo::Form1"), the window
// its control is made in.
QLabel* makeLabel(QWidget& parent, const design::Control& control);
QPushButton* makeButton(QWidget& parent, const design::Control& control);
QLineEdit* makeTextBox(QWidget& parent, const design::Control& control);
QFrame* makeLine(QWidget& parent, const design::Control& control);
// Gives a label made elsewhere (a subclass) its designed look, place and text.
void styleLabel(QLabel& label, const design::Control& control);

// A fixed client area of the designed size with the window's ground and text colours.
void designWindow(QWidget& window, const design::Twips& client, design::Bgr back, design::Bgr fore);

// "kigou_0" with index 3 gives "kigou_3".
QString elementName(const QObject& element0, int index);
// A new element of a control array beside element 0: every property element 0 has at
// that moment (font, colours, alignment, text, place) and hidden, named for `index`.
QLabel* copyElement(const QLabel& element0, int index);
QPushButton* copyElement(const QPushButton& element0, int index);
// The same for a label made elsewhere (a subclass).
void copyElementLook(const QLabel& element0, QLabel& copy, int index);

// An auto-size label follows its text, keeping its left and top.
void setAutoSizedText(QLabel& label, const QString& text);

}  // namespace tavrelo
