#pragma once
// The designed buttons paint with this style, so that the windows made afresh for every
// showing (the keypad, the results window) keep memory flat over repeated showings.
//
// The toolkit's style keeps painted button faces in the pixmap cache, keyed among other
// things by the palette's cache key, and every palette a new widget receives gets a new
// key, even with the same colours. Each new window would therefore add cache entries no
// later window finds: about 65 KiB a keypad until the cache is full, and the key texts
// after that. This style paints each button with one shared palette per set of colours,
// so the next window's buttons find the faces the first one painted.

class QWidget;

namespace tavrelo {

void paintWithSharedPalettes(QWidget& button);

}  // namespace tavrelo
