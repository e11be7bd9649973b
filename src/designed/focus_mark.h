#pragma once
// The keyboard's focus on a designed button, drawn as a ring just outside the button:
// 2 pixels wide, white or black, whichever stands out more against the window's ground
// (at least 3 : 1 on every ground the windows use). It shows from the first key pressed
// until the next mouse press, so a player who only uses the mouse never sees it, and
// the button itself is drawn as it always is.

class QWidget;

namespace tavrelo {

// Called for every designed button; the first call starts watching the keyboard.
void markKeyboardFocus(QWidget& button);

// Whether the keyboard has been used since the last mouse press.
bool keyboardInUse();

}  // namespace tavrelo
