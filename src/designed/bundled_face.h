#pragma once
// The Japanese face the program carries itself where the system has none (the browser):
// a subset of IPA P Gothic holding the program's own texts, built in for the first frame,
// and after it the subset holding every character code page 932 has, fetched from beside
// the page, so that a name shows whatever the ranking file can hold. Both have one family
// name, which fonts.cpp finds as it finds an installed face. Where the system has its
// own faces (Linux, Windows) neither is needed and both do nothing.

namespace tavrelo {

// Registers the built-in subset; before installDesignedFonts, which then chooses it.
void installBundledFace();

// Fetches the larger subset and puts it in the built-in one's place, the windows drawn
// again with it. Where it cannot be had (offline before it was ever fetched) the small
// one stays, and a name's other characters show as boxes.
void loadWholeBundledFace();

}  // namespace tavrelo
