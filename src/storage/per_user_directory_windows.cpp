#include <QCoreApplication>
#include <QDir>

#include "ranking_place.h"

namespace tavrelo {

// The roaming application data of the user, as Windows programs keep theirs; the XDG
// variables mean nothing there.
QString perUserDirectory(const QByteArray&, const QString&, const QString&) {
  return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + u'/' +
         QCoreApplication::organizationName();
}

bool inSystemProgramFolder(const QString& programDirectory) {
  const QString program = QDir::cleanPath(programDirectory) + u'/';
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
    const QString folder = QDir::fromNativeSeparators(qEnvironmentVariable(variable));
    if (!folder.isEmpty() &&
        program.startsWith(QDir::cleanPath(folder) + u'/', Qt::CaseInsensitive))
      return true;
  }
  return false;
}

}  // namespace tavrelo
