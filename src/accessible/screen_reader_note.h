#pragma once
// A short note for a screen reader about something that happened where the focus stays,
// such as a new puzzle started from a button.
//
// Orca 43 does not read a change of name or description from Qt 6.4: it ignores the
// names of labels, and for other objects Qt hands it the object instead of the new text.
// It reads a newly focused object in full, description included. So the widget that has
// the focus is shown to the screen reader as a fresh object, the note its description,
// and takes the focus again (on the child that has the focus, where it has one). The
// note stays its description until the next key or change of focus.

class QString;
class QWidget;

namespace tavrelo {

// After the event being handled: by then every change it makes has been made.
void noteForScreenReader(const QString& note);

// Orca can take the closing of one window after the opening of the next and present
// nothing of it. A moment after `window` is first activated, unless a key has been
// pressed in it meanwhile, its focused widget is told again with the window's
// description as the note.
void retellWhenOpened(QWidget& window);

}  // namespace tavrelo
