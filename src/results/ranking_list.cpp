#include "ranking_list.h"

#include <QIODevice>
#include <algorithm>

#include "name_codec.h"

namespace tavrelo {

namespace {

QString noConverterReason() {
  return QStringLiteral("名前を変換できません（%1 の変換器がありません）")
      .arg(QString::fromLatin1(kNameConverter));
}

// Reads record `index` (0..29) as 12 bytes, zeros where the device has none.
QByteArray readRecordBytes(QIODevice& device, int index) {
  QByteArray bytes(kRecordBytes, '\0');
  const qint64 offset = qint64{kRecordBytes} * index;
  // Seeking a read-only device past its end is an error, and there is nothing there.
  if (device.isSequential() || offset >= device.size() || !device.seek(offset)) return bytes;
  const qint64 got = device.read(bytes.data(), kRecordBytes);
  if (got < 0) bytes.fill('\0');
  return bytes;
}

// Writes one record; on failure adds it to `result`.
void writeRecord(QIODevice& device, int index, const std::optional<Seiseki>& record,
                 WriteResult& result) {
  QString reason;
  if (!record) {
    reason = noConverterReason();
  } else if (device.isSequential()) {
    reason = QStringLiteral("レコードの位置を指定できないファイルです");
  } else if (!device.seek(qint64{kRecordBytes} * index)) {
    reason = device.errorString();
  } else if (device.write(bytesOfRecord(*record)) != kRecordBytes) {
    reason = device.errorString();
  } else {
    return;
  }
  if (result.failed++ == 0) result.reason = reason;
}

template <typename RecordFor>
WriteResult writeAll(QIODevice& device, Seiseki& buffer, RecordFor recordFor) {
  WriteResult result;
  for (int i = 0; i < kRecordCount; ++i) {
    const std::optional<Seiseki> record = recordFor(i);
    if (record) buffer = *record;
    writeRecord(device, i, record, result);
  }
  return result;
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
    buffer = recordFromBytes(readRecordBytes(device, i));
    list.rnkbyou[i] = buffer.byou == 0 ? kNoTime : buffer.byou;
    list.rnkname[i] = decodeName(QByteArrayView(buffer.shimei.data(), kNameBytes));
  }
}

WriteResult writeList(QIODevice& device, Seiseki& buffer, const RankingList& list) {
  return writeAll(device, buffer, [&](int i) { return recordOf(list.rnkname[i], list.rnkbyou[i]); });
}

WriteResult writeBlank(QIODevice& device, Seiseki& buffer) {
  Seiseki blank;
  blank.shimei.fill(' ');
  return writeAll(device, buffer, [&](int) { return std::optional<Seiseki>(blank); });
}

}  // namespace tavrelo
