#pragma once
// A widget whose Qt class does not give a screen reader the right role or state gets an
// accessible interface of the program's own here.
//
// Qt makes one interface per object on first use and keeps it; one made before the
// widget was given its own (while the window was being built, say) is dropped, so the
// next query makes the new one.

#include <functional>

class QAccessibleInterface;
class QWidget;

namespace tavrelo {

using AccessibleMaker = std::function<QAccessibleInterface*(QWidget& widget)>;

void setAccessibleInterface(QWidget& widget, AccessibleMaker make);

// Leaves a widget out of what a screen reader reads, while it stays on the screen: a part
// of a sentence that another widget reads whole, or a line that only divides. A label
// keeps its text as its name.
void leaveOutOfReading(QWidget& widget);

}  // namespace tavrelo
