// Any bytes as the ranking file. Reading must never crash and must give 30 entries
// that can be shown and written back; writing the list back must leave the bytes
// past record 30 alone, and reading what was written must give the same list.
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "name_codec.h"
#include "ranking_list.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool showable(const QString& name) {
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QChar::ReplacementCharacter) return false;
  }
  return true;
}

tavrelo::RankingList readAll(QByteArray& bytes) {
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  tavrelo::Seiseki buffer;
  tavrelo::RankingList list;
  tavrelo::readList(device, buffer, list);
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QByteArray bytes = input;
  const tavrelo::RankingList list = readAll(bytes);
  for (int i = 0; i < tavrelo::kRecordCount; ++i) {
    require(list.rnkbyou[i] != 0);
    require(showable(list.rnkname[i]));
    require(list.rnkname[i].size() <= 2 * tavrelo::kNameBytes);
  }

  {
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    tavrelo::Seiseki buffer;
    require(tavrelo::writeList(device, buffer, list).ok());
  }
  const qsizetype full = qsizetype{tavrelo::kRecordCount} * tavrelo::kRecordBytes;
  require(bytes.size() == std::max(full, input.size()));
  require(bytes.mid(full) == input.mid(full));

  const tavrelo::RankingList again = readAll(bytes);
  require(again.rnkbyou == list.rnkbyou);
  require(again.rnkname == list.rnkname);
  return 0;
}
