/*
 * Picks one of two languages from the locale, then loads the one catalogue it needs: Qt's own for
 * Japanese, the program's built-in one for English. Both go through one helper, which leaves no
 * translator behind when the load fails.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavrelo {

namespace {

bool install(QCoreApplication& app, const QString& file, const QString& directory) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(file, directory)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

Language languageFor(const QLocale& system) {
  if (system.language() == QLocale::C) return Language::Japanese;
  // The list runs in order of preference, so French, English, Japanese gives English: French
  // matches neither test and the loop goes on.
  for (const QString& name : system.uiLanguages()) {
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::Japanese) return Language::Japanese;
    if (language == QLocale::English) return Language::English;
  }
  return Language::English;
}

bool installLanguage(QCoreApplication& app, Language language) {
  switch (language) {
    case Language::Japanese:
      return install(app, QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    case Language::English:
      // Qt's own texts are English as they are.
      return install(app, QStringLiteral("tavrelo_en"), QStringLiteral(":/translations"));
  }
  return false;
}

}  // namespace tavrelo
