#include <QDir>
#include <QFile>

#include "ranking_place.h"

namespace tavrelo {

QString perUserDirectory(const QByteArray& xdgDataHome, const QString& home, const QString& name) {
  const QString base = QFile::decodeName(xdgDataHome);
  const QString dataHome =
      QDir::isAbsolutePath(base) ? base : home + QStringLiteral("/.local/share");
  return dataHome + u'/' + name;
}

bool inSystemProgramFolder(const QString&) { return false; }

}  // namespace tavrelo
