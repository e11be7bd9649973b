#pragma once
// The names of the temporary files a save makes beside the file it replaces.

#include <QByteArray>

namespace tavrelo {

// A fresh temporary name for saving `name`; isTemporaryOf (whole_file_save.h) knows it.
QByteArray temporaryName(const QByteArray& name);

// What a save copies at a time.
inline constexpr qint64 kChunkBytes = 64 * 1024;

}  // namespace tavrelo
