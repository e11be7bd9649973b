#pragma once
// The marker of a text the windows show translated, for sources that know no Qt: the
// tools that collect the texts to translate read it as QT_TRANSLATE_NOOP, and it leaves
// the text as it is.

#define TAVRELO_TRANSLATABLE(context, text) text
