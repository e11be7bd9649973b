// The window icon asks an icon theme only when the desktop names one of its own: under
// hicolor, or none, the built-in pictures serve without any theme index being read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "identity.h"

namespace {

// A theme `name` under `root` holding the program's icon at 20 pixels, a size the built-in
// pictures do not have.
void writeTheme(const QString& root, const QString& name) {
  const QString theme = root + QLatin1Char('/') + name;
  ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/apps/20")));
  QFile index(theme + QStringLiteral("/index.theme"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=" + name.toUtf8() +
              "\nDirectories=apps/20\n\n[apps/20]\nSize=20\nType=Fixed\n");
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(theme + QStringLiteral("/apps/20/" TAVRELO_APP_ID ".png"), "PNG"));
}

TEST(ApplicationIcon, ComesFromATheme_OnlyWhenTheDesktopNamesOneOtherThanHicolor) {
  QTemporaryDir themes;
  ASSERT_TRUE(themes.isValid());
  writeTheme(themes.path(), QStringLiteral("hicolor"));
  writeTheme(themes.path(), QStringLiteral("desktop"));
  QIcon::setThemeSearchPaths({themes.path()});
  QIcon::setFallbackThemeName(QStringLiteral("hicolor"));

  const struct {
    const char* theme;
    bool fromTheme;
  } cases[] = {{"desktop", true}, {"hicolor", false}, {"", false}};
  for (const auto& c : cases) {
    QIcon::setThemeName(QString::fromLatin1(c.theme));
    const QIcon icon = tavrelo::applicationIcon();
    EXPECT_EQ(icon.name() == QStringLiteral(TAVRELO_APP_ID), c.fromTheme) << "theme " << c.theme;
    EXPECT_EQ(icon.availableSizes().contains(QSize(20, 20)), c.fromTheme) << "theme " << c.theme;
  }
}

}  // namespace
