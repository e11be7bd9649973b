#pragma once
// The program as a web page. On the desktop both calls do nothing.

namespace tavrelo {

struct Platform;

// Before the application object: no input method of Qt's, the page's name field
// standing in for it. (On a phone the page itself is scaled to the screen: page.js.)
void prepareForPage();

// Once the application object is there: the end command, or the last window closed,
// ends the game with the page that starts it again; the name box, while typed into, has
// the page's text field over it; the main window stands at the top of the page.
void attachToPage(Platform& platform);

}  // namespace tavrelo
