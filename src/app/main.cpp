// Program start: the shared variables, the platform seams and the main window. The
// program ends with the end command, or when its last visible window is closed.
#include <QApplication>
#include <QFile>

#include "after_first_paint.h"
#include "bundled_face.h"
#include "command_line.h"
#include "font_config_warm_up.h"
#include "fonts.h"
#include "form1.h"
#include "game_state.h"
#include "identity.h"
#include "language.h"
#include "page.h"
#include "platform.h"
#include "program_end.h"
#include "ranking_place.h"
#include "running_mark.h"
#include "unkept_times.h"

int main(int argc, char** argv) {
  tavrelo::setApplicationIdentity();
  // The game takes no arguments, so any argument is one to answer or refuse, before a
  // display is needed.
  if (argc > 1) return tavrelo::answerCommandLine(argc, argv);

#ifdef _WIN32
  tavrelo::markRunning();
#endif
  tavrelo::FontConfigWarmUp fontConfig;
  tavrelo::prepareForPage();
  QApplication app(argc, argv);
  fontConfig.finish();
  tavrelo::installLanguage(app, tavrelo::languageFor(QLocale::system()));
  tavrelo::installBundledFace();
  tavrelo::installDesignedFonts();

  const tavrelo::RankingPlace ranking = tavrelo::rankingPlace(
      QCoreApplication::applicationDirPath(),
      tavrelo::perUserDirectory(qgetenv("XDG_DATA_HOME"), QFile::decodeName(qgetenv("HOME")),
                                QCoreApplication::applicationName()));

  tavrelo::Module1 shared;
  tavrelo::Platform platform = tavrelo::qtPlatform();
  tavrelo::attachToPage(platform);
  int status = 0;
  {
    tavrelo::Form1 form(shared, platform, ranking.directory);
    // The icon application-wide, so every top-level window (the main, results, keypad and
    // help windows and the message boxes) carries it; the main window has it a moment
    // after it is first seen.
    // So does, in the browser, the face for every character a name can hold.
    tavrelo::afterFirstPaint(form, [] {
      QApplication::setWindowIcon(tavrelo::applicationIcon());
      tavrelo::loadWholeBundledFace();
    });
    // The start-up reports come first, one after the other, and then the main window; the
    // game then runs as with a ranking file that cannot be opened. Closing a report,
    // the only window shown yet, does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    tavrelo::reportMissingJapaneseFace(platform, [&] {
      tavrelo::reportUnkeptTimes(platform, ranking, [&] {
        form.show();
        QApplication::setQuitOnLastWindowClosed(true);
      });
    });
    status = app.exec();
  }
  return tavrelo::endProgram(status);
}
