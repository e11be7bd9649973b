#include "ranking_list.h"

#include <QCoreApplication>
#include <QIODevice>
#include <algorithm>

#include "name_codec.h"

namespace tavrelo {

namespace {

QString noConverterReason() {
  return QCoreApplication::translate("tavrelo::RankingFile",
                                     "名前を変換できません（%1 の変換器がありません）")
      .arg(QString::fromLatin1(kNameConverter));
}

// Reads what the device holds of record `index` (0..29): 12 bytes, fewer at the end
// of the device, none past it or when the record cannot be read.
QByteArray readRecordBytes(QIODevice& device, int index) {
  const qint64 offset = qint64{kRecordBytes} * index;
  // Seeking a read-only device past its end is an error, and there is nothing there.
  if (device.isSequential() || offset >= device.size() || !device.seek(offset)) return {};
  QByteArray bytes(kRecordBytes, '\0');
  const qint64 got = device.read(bytes.data(), kRecordBytes);
  bytes.truncate(std::max<qint64>(got, 0));
  return bytes;
}

template <typename RecordFor>
WriteResult writeAll(QByteArray& image, Seiseki& buffer, RecordFor recordFor) {
  constexpr qsizetype full = qsizetype{kRecordCount} * kRecordBytes;
  if (image.size() < full) image.append(full - image.size(), '\0');
  WriteResult result;
  for (int i = 0; i < kRecordCount; ++i) {
    const std::optional<Seiseki> record = recordFor(i);
    if (!record) {
      if (result.failed++ == 0) result.reason = noConverterReason();
      continue;
    }
    buffer = *record;
    image.replace(qsizetype{kRecordBytes} * i, kRecordBytes, bytesOfRecord(buffer));
  }
  return result;
}

// The record of entry i: its stored name bytes while it still holds their text,
// else its name encoded anew.
std::optional<Seiseki> recordOfEntry(const RankingList& list, int i) {
  const std::optional<NameBytes>& stored = list.rnkbytes[i];
  if (stored && decodeName(QByteArrayView(stored->data(), kNameBytes)) == list.rnkname[i])
    return Seiseki{*stored, list.rnkbyou[i]};
  return recordOf(list.rnkname[i], list.rnkbyou[i]);
}

}  // namespace

QString blankName() { return QString(kNameBytes, u' '); }

RankingList::RankingList() {
  rnkbyou.fill(kNoTime);
  rnkname.fill(blankName());
}

Seiseki recordFromBytes(QByteArrayView bytes) {
  Seiseki record;
  const qsizetype n = std::min<qsizetype>(bytes.size(), kRecordBytes);
  std::array<unsigned char, kRecordBytes> raw{};
  std::copy_n(bytes.begin(), n, raw.begin());
  std::copy_n(raw.begin(), kNameBytes, record.shimei.begin());
  record.byou = static_cast<std::int16_t>(raw[10] | (raw[11] << 8));
  return record;
}

QByteArray bytesOfRecord(const Seiseki& record) {
  QByteArray bytes(reinterpret_cast<const char*>(record.shimei.data()), kNameBytes);
  const auto time = static_cast<std::uint16_t>(record.byou);
  bytes.append(static_cast<char>(time & 0xFF));
  bytes.append(static_cast<char>(time >> 8));
  return bytes;
}

std::optional<Seiseki> recordOf(const QString& name, std::int16_t seconds) {
  const std::optional<QByteArray> encoded = encodeName(QStringView(name).left(kNameBytes));
  if (!encoded) return std::nullopt;
  Seiseki record;
  record.shimei.fill(' ');
  std::copy(encoded->begin(), encoded->end(), record.shimei.begin());
  record.byou = seconds;
  return record;
}

void readList(QIODevice& device, Seiseki& buffer, RankingList& list) {
  for (int i = 0; i < kRecordCount; ++i) {
    const QByteArray bytes = readRecordBytes(device, i);
    buffer = recordFromBytes(bytes);
    list.rnkbyou[i] = buffer.byou == 0 ? kNoTime : buffer.byou;
    list.rnkname[i] = decodeName(QByteArrayView(buffer.shimei.data(), kNameBytes));
    // Only a whole record has name bytes of its own to keep.
    list.rnkbytes[i] = bytes.size() == kRecordBytes ? std::optional(buffer.shimei) : std::nullopt;
  }
}

WriteResult writeList(QByteArray& image, Seiseki& buffer, const RankingList& list) {
  return writeAll(image, buffer, [&](int i) { return recordOfEntry(list, i); });
}

void writeBlank(QByteArray& image, Seiseki& buffer) {
  Seiseki blank;
  blank.shimei.fill(' ');
  writeAll(image, buffer, [&](int) { return std::optional<Seiseki>(blank); });
}

}  // namespace tavrelo
