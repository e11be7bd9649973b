// Prints the face the designed texts name once the program's substitutions are made,
// and the face Windows draws them with: "named|drawn".
#include <QApplication>
#include <QFontInfo>
#include <cstdio>

#include "fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrelo::installFontSubstitutions();
  const QFont font = tavrelo::gothicFont(9);
  std::printf("%s|%s\n", font.family().toUtf8().constData(),
              QFontInfo(font).family().toUtf8().constData());
  return 0;
}
