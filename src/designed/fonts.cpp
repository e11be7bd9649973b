#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "platform.h"

namespace tavrelo {

namespace {

constexpr double kDesignedDpi = 96.0;

// Designed points per point Qt will draw at: 1 unless the font DPI is not the designed one.
double pointScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : kDesignedDpi;
  return dpi > 0 ? kDesignedDpi / dpi : 1.0;
}

// Proportional faces first, those made to the designed face's metrics before the others.
// On Windows, where the designed face is missing, the user-interface faces every Japanese
// Windows has come first: a Windows with any of the others has them only if the player
// put them there.
const QStringList kPreferredFaces = {
#ifdef _WIN32
    QStringLiteral("Yu Gothic UI"),
    QStringLiteral("Meiryo UI"),
    QStringLiteral("MS UI Gothic"),
#endif
    QStringLiteral("IPAPGothic"),
    QStringLiteral("IPA Pゴシック"),
    // IPA P Gothic's subsets, which the browser build carries (bundled_face.h), renamed
    // as the font's licence asks of a changed copy.
    QStringLiteral("Tavrelo P Gothic"),
    QStringLiteral("TakaoPGothic"),
    QStringLiteral("VL PGothic"),
    QStringLiteral("Noto Sans CJK JP"),
    QStringLiteral("IPAGothic"),
    QStringLiteral("TakaoGothic"),
    QStringLiteral("VL Gothic"),
};

// The face gothicFont names: the designed face where it is installed, else the first
// face it is substituted by. Naming an installed face spares Qt, at every size, a
// search for the designed face that fails and the fallback search that follows.
QString& standInFace() {
  static QString face = kGothicFace;
  return face;
}

// The installed faces with Japanese glyphs. The only faces the program adds are its own
// in the browser (bundled_face.h), added before this is first asked and later replaced
// by a face of the same family, so the list taken once holds for the whole run.
const QStringList& japaneseFaces() {
  static const QStringList faces = QFontDatabase::families(QFontDatabase::Japanese);
  return faces;
}

}  // namespace

QFont gothicFont(double points) {
  QFont font(standInFace());
  font.setPointSizeF(points * pointScale());
  return font;
}

void installFontSubstitutions() {
  const QStringList& japanese = japaneseFaces();
  QStringList faces = kPreferredFaces;
  for (const QString& family : japanese)
    if (!faces.contains(family)) faces << family;
  QFont::insertSubstitutions(kGothicFace, faces);
  // The designed face itself where it is installed, listed under its own or its English
  // name; else the first face installed of those that stand in for it.
  faces = QStringList{kGothicFace, QStringLiteral("MS PGothic")} + faces;
  const auto installed = std::find_if(faces.cbegin(), faces.cend(), [&](const QString& face) {
    return japanese.contains(face, Qt::CaseInsensitive);
  });
  standInFace() = installed != faces.cend() ? *installed : kGothicFace;
}

void installDesignedFonts() {
  installFontSubstitutions();
  QFont font = QApplication::font();
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * pointScale());
  // Japanese text in the window's own font (the menus, the keypad's and the message
  // boxes' captions) takes the designed face's stand-in, as the designed texts do, where
  // the system would fall back to a face of its own choice: one Japanese face is loaded,
  // not two. Other text keeps the system's face, named as it resolves: a generic name
  // such as "Sans Serif" would give way to the second face for every letter.
  font.setFamilies({QFontInfo(font).family(), standInFace()});
  QApplication::setFont(font);
}

bool reportMissingJapaneseFace(Platform& platform, std::function<void()> then, std::ostream& log) {
  if (!japaneseFaces().isEmpty()) {
    then();
    return true;
  }
  log << "tavrelo: no Japanese font is installed, so every text shows as empty boxes; "
         "install one, on Debian the package fonts-ipafont-gothic\n";
  platform.messageBox(
      nullptr,
      // The package name on a line of its own, where the box does not
      // break it at a hyphen and it can be copied whole.
      QStringLiteral("No Japanese font is installed, so the game's texts show as empty boxes.\n\n"
                     "Install a Japanese gothic font and start Tavrelo again. On Debian "
                     "it is the package:\n"
                     "fonts-ipafont-gothic"),
      kStyleExclamationOk, QStringLiteral("Tavrelo"), [then = std::move(then)](int) { then(); });
  return false;
}

}  // namespace tavrelo
