#include <shlobj.h>
#include <windows.h>

#include <QCoreApplication>
#include <QDir>

#include "ranking_place.h"

namespace tavrelo {

// The roaming application data of the user, as Windows programs keep theirs; the XDG
// variables mean nothing there. Asked of the system, not read from %APPDATA%, which a
// parent process may have emptied or set to anything. Where even the system knows none
// (a profile that cannot be loaded), the place is empty and the start-up says that no
// times are kept.
QString perUserDirectory(const QByteArray&, const QString&, const QString&) {
  wchar_t* folder = nullptr;
  const HRESULT found =
      ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder);
  const QString path = SUCCEEDED(found) && folder ? QString::fromWCharArray(folder) : QString();
  ::CoTaskMemFree(folder);
  if (!QDir::isAbsolutePath(path)) return {};
  return QDir::fromNativeSeparators(path) + u'/' + QCoreApplication::organizationName();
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
