#include <unistd.h>

#include <QDir>
#include <QFile>

#include "accounts.h"
#include "ranking_place.h"

namespace tavrelo {

QString perUserDirectory(const QByteArray& xdgDataHome, const QString& home, const QString& name) {
  const QString base = QFile::decodeName(xdgDataHome);
  if (QDir::isAbsolutePath(base)) return base + u'/' + name;
  // HOME unset, empty or relative (cron, env -i, a broken login): the password
  // database knows the home, so the times go where they always go.
  const QString from =
      QDir::isAbsolutePath(home) ? home : QFile::decodeName(accounts().homeOf(::geteuid()));
  if (!QDir::isAbsolutePath(from)) return {};
  return from + QStringLiteral("/.local/share/") + name;
}

bool inSystemProgramFolder(const QString&) { return false; }

}  // namespace tavrelo
