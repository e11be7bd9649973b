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
  // The smaller of the PNGs installed into the hicolor theme, built in (PNGs, since
  // drawing the SVG would need an image plugin beyond Qt's own). Not looked up in the
  // icon theme: reading its index costs the start some 6-10 ms, and a desktop shows the
  // theme's icon anyway for a window it matches to its desktop entry.
  QIcon icon;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
    const int size = file.baseName().section(u'x', 0, 0).toInt();  // "48x48.png"
    icon.addFile(file.filePath(), QSize(size, size));
  }
  return icon;
}

}  // namespace tavrelo
