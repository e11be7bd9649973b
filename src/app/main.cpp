// Program start: the shared variables, the platform seams and the main window. The
// program ends with the end command, or when its last visible window is closed.
#include <QApplication>
#include <QStandardPaths>

#include "command_line.h"
#include "fonts.h"
#include "form1.h"
#include "game_state.h"
#include "identity.h"
#include "japanese_dialogs.h"
#include "platform.h"
#include "ranking_place.h"

int main(int argc, char** argv) {
  tavrelo::setApplicationIdentity();
  // The game takes no arguments, so any argument is one to answer or refuse, before a
  // display is needed.
  if (argc > 1) return tavrelo::answerCommandLine(argc, argv);

  QApplication app(argc, argv);
  // Application-wide, so every top-level window (the main, results, keypad and help
  // windows and the message boxes) carries it.
  QApplication::setWindowIcon(tavrelo::applicationIcon());
  tavrelo::installJapaneseDialogTexts(app);
  tavrelo::installDesignedFonts();

  const QString rankingDirectory = tavrelo::rankingDirectory(
      QCoreApplication::applicationDirPath(),
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
          QCoreApplication::applicationName());

  tavrelo::Module1 shared;
  tavrelo::Platform platform = tavrelo::qtPlatform();
  tavrelo::reportMissingJapaneseFace(platform);
  tavrelo::Form1 form(shared, platform, rankingDirectory);
  form.show();
  return app.exec();
}
