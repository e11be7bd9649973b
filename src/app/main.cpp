// Program start: the shared variables, the platform seams and the main window. The
// program ends with the end command, or when its last visible window is closed.
#include <QApplication>

#include "form1.h"
#include "game_state.h"
#include "japanese_dialogs.h"
#include "platform.h"
#include "widgets.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrelo::installJapaneseDialogTexts(app);
  tavrelo::installFontSubstitutions();

  tavrelo::Module1 shared;
  tavrelo::Platform platform = tavrelo::qtPlatform();
  tavrelo::Form1 form(shared, platform, QCoreApplication::applicationDirPath());
  form.show();
  return app.exec();
}
