#pragma once
// Fixture files for the ranking tests: whole images of records (record_bytes.h).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdint>

#include "record_bytes.h"

namespace tavrelo::testing {

// n copies of one record.
inline QByteArray repeated(const QByteArray& record, int n) {
  QByteArray bytes;
  for (int i = 0; i < n; ++i) bytes += record;
  return bytes;
}

// The 30 records that 初期化 writes.
inline QByteArray blankFile() { return repeated(recordBytes("", 0), 30); }

// A full file whose record r (1..30) is named "r01".."r30" with time 100 + r.
inline QByteArray numberedFile() {
  QByteArray bytes;
  for (int r = 1; r <= 30; ++r)
    bytes += recordBytes(QByteArray("r") + QByteArray::number(r).rightJustified(2, '0'),
                         static_cast<std::int16_t>(100 + r));
  return bytes;
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write fixture %s", qPrintable(path));
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// How many descriptors of this process refer to the file (Linux: /proc/self/fd).
inline int openHandles(const QString& path) {
  const QString target = QFileInfo(path).canonicalFilePath();
  int count = 0;
  const QDir fds(QStringLiteral("/proc/self/fd"));
  for (const QFileInfo& fd :
       fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    if (!target.isEmpty() && fd.symLinkTarget() == target) ++count;
  return count;
}

}  // namespace tavrelo::testing
