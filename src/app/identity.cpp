#include "identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tavrelo {

void setApplicationIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("tavrelo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TAVRELO_VERSION));
  QCoreApplication::setOrganizationName(QStringLiteral("Tavrelo"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("tavrelo.org"));
  QGuiApplication::setDesktopFileName(QStringLiteral(TAVRELO_APP_ID));
}

QIcon applicationIcon() {
  // The PNGs installed into the hicolor theme (PNGs, since drawing the SVG would need an
  // image plugin beyond Qt's own). Read as PNGs by name: a file whose format is left to
  // be found out has every image plugin loaded to be asked.
  QIcon builtIn;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
    builtIn.addPixmap(QPixmap::fromImage(QImage(file.filePath(), "PNG")));
  // Only a desktop's own icon theme could draw the icon otherwise: under none, or under
  // hicolor alone, the lookup would find the installed copies of these same pictures
  // after parsing every theme index on the search path.
  const QString theme = QIcon::themeName();
  if (theme.isEmpty() || theme == QLatin1String("hicolor")) return builtIn;
  return QIcon::fromTheme(QStringLiteral(TAVRELO_APP_ID), builtIn);
}

}  // namespace tavrelo
