#pragma once
// The language the program speaks, after the desktop's: Japanese, the game's own, or
// English. Qt reads the player's languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.

#include <QLocale>

class QCoreApplication;

namespace tavrelo {

enum class Language { Japanese, English };

// Japanese under the C or POSIX locale, as the game has always been (Qt reads no
// LANGUAGE list under exactly "C" or "POSIX"; under "C.UTF-8" it does); otherwise the
// first of the player's languages that the game speaks, and English when it speaks none
// of them, the language such a player more likely reads.
Language languageFor(const QLocale& system);

// Installs the program's translation into `language` and Qt's own texts in it (the
// buttons of its message boxes). Japanese needs no translation of the program's texts.
// False when a translation could not be loaded; the texts it would give stay as they are.
bool installLanguage(QCoreApplication& app, Language language);

}  // namespace tavrelo
