// Starts the way the program does, as far as its language goes, and prints what a help
// window and an OK/Cancel message box show: the chosen language, the help window's
// caption and its back button, and the box's Cancel button, one a line.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "form2.h"
#include "language.h"
#include "message_box.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const tavrelo::Language language = tavrelo::languageFor(QLocale::system());
  const bool installed = tavrelo::installLanguage(app, language);
  const tavrelo::Form2 help;
  const auto box = tavrelo::makeMessageBox(nullptr, QString(), 289, QString());
  const QString lines[] = {
      QString::fromLatin1(language == tavrelo::Language::English ? "en" : "ja") +
          QString::fromLatin1(installed ? "" : " (not installed)"),
      help.windowTitle(),
      help.findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
      box->button(QMessageBox::Cancel)->text(),
  };
  for (const QString& line : lines) std::printf("%s\n", line.toUtf8().constData());
  return 0;
}
