#pragma once
// The page's text field over the results window's name box while it is typed into: the
// browser's input method and a phone's keyboard write into it, and each change reaches
// the box as an input method's committed text would, through the box's own rules (its
// length, its validator, the cut the record makes); the box's text then goes back to it.

namespace tavrelo {

void attachNameField();

}  // namespace tavrelo
