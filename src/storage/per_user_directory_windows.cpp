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

}  // namespace tavrelo
