#pragma once
// The one registry of the program's accessible interfaces: a widget whose Qt class does
// not give a screen reader the right role or state, a menu's item, or every object of a
// class, gets an interface of the program's own here. One factory, installed once, makes
// them all.
//
// Qt makes one interface per object on first use and keeps it; one made before the
// object was given its own (while the window was being built, say) is dropped, so the
// next query makes the new one.

#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;
struct QMetaObject;

namespace tavrelo {

using AccessibleMaker = std::function<QAccessibleInterface*(QWidget& widget)>;
using ObjectAccessibleMaker = std::function<QAccessibleInterface*(QObject& object)>;

// `widget` alone, until it is destroyed or given another.
void setAccessibleInterface(QWidget& widget, AccessibleMaker make);
// The same for an object that is not a widget; `make` is given it while it is still whole.
void setObjectAccessibleInterface(QObject& object, ObjectAccessibleMaker make);

// Every object of class `type` or of one derived from it, unless the object was given its
// own above; `make` is given the object as the class it was registered for.
void registerAccessibleClass(const QMetaObject& type, ObjectAccessibleMaker make);
// The same with an `Interface` made from the `View` it stands for.
template <class View, class Interface>
void registerAccessibleClass() {
  registerAccessibleClass(View::staticMetaObject, [](QObject& object) -> QAccessibleInterface* {
    return new Interface(static_cast<View&>(object));
  });
}

// While a screen reader listens, makes `object`'s interface now if it has none, so that an
// interface that hears the object's signals is there before the object emits one.
void readyForScreenReader(QObject& object);

// Leaves a widget out of what a screen reader reads, while it stays on the screen: a part
// of a sentence that another widget reads whole, or a line that only divides. A label
// keeps its text as its name.
void leaveOutOfReading(QWidget& widget);

}  // namespace tavrelo
