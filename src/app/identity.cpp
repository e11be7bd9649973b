#include "identity.h"

#include <QCoreApplication>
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
  // PNGs, not the SVG: drawing them needs no image plugin beyond Qt's own.
  QIcon builtIn;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    builtIn.addFile(QStringLiteral(":/icons/%1x%1.png").arg(size), QSize(size, size));
  return QIcon::fromTheme(QStringLiteral(TAVRELO_APP_ID), builtIn);
}

}  // namespace tavrelo
