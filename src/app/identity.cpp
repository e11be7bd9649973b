#include "identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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
  // The PNGs installed into the hicolor theme, built in as well (PNGs, since drawing the
  // SVG would need an image plugin beyond Qt's own), so that a copy run from its build
  // tree or a portable folder has its icon too. An icon theme that carries its own
  // drawing of the game's icon wins.
  QIcon builtIn;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
    const int size = file.baseName().section(u'x', 0, 0).toInt();  // "48x48.png"
    builtIn.addFile(file.filePath(), QSize(size, size));
  }
  return QIcon::fromTheme(QStringLiteral(TAVRELO_APP_ID), builtIn);
}

}  // namespace tavrelo
