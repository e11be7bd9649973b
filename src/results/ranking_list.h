#pragma once
// The in-memory list of best times and its 30 records of 12 bytes: bytes 0..9 the
// name in code page 932, space-padded; bytes 10..11 the time, signed 16-bit
// little-endian, 0 for an empty entry. Record r (1..30) lies at byte 12 (r - 1).
// Reading works on any QIODevice; writing builds the image of the 30 records, which
// the file then stores in one piece.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "game_state.h"

class QIODevice;

namespace tavrelo {

constexpr int kPlacesPerCategory = 5;
constexpr int kRecordCount = kCategoryCount * kPlacesPerCategory;
constexpr int kRecordBytes = 12;
// The file's layout, fixed by the files players already have: 3 levels x 2 numberings x
// 5 places, each a 10-byte name and a 2-byte time.
static_assert(kRecordCount == 30);
static_assert(sizeof(Seiseki::shimei) + sizeof(Seiseki::byou) == kRecordBytes);
static_assert(kRecordCount * kRecordBytes == 360);

// What an entry holds when its record is all zero bytes: ten blanks.
QString blankName();

// The 10 name bytes of a record exactly as stored.
using NameBytes = decltype(Seiseki::shimei);

// Entry 5c + p is place p (0 = best) of category c. Starts as 30 empty entries.
struct RankingList {
  RankingList();
  std::array<std::int16_t, kRecordCount> rnkbyou;
  std::array<QString, kRecordCount> rnkname;
  // The bytes each entry's name was read from; none for a new entry or one whose
  // record the file held only in part. Writing back
  // uses them while the entry still holds the text they were read as, so a name
  // nobody touched keeps bytes that decode to "?" or have a twin code.
  std::array<std::optional<NameBytes>, kRecordCount> rnkbytes;
};

// Record bytes <-> record buffer. A record shorter than 12 bytes reads its missing
// bytes as zeros.
Seiseki recordFromBytes(QByteArrayView bytes);
QByteArray bytesOfRecord(const Seiseki& record);
// The first 10 characters of the name, encoded and space-padded; empty when the name
// cannot be encoded at all (no converter).
std::optional<Seiseki> recordOf(const QString& name, std::int16_t seconds);

// How building the records went: how many could not be made, and the first reason.
struct WriteResult {
  int failed = 0;
  QString reason;
  bool ok() const { return failed == 0; }
};

// Reads the 30 records, one at a time through `buffer`. A record past the end, or one
// that cannot be read, reads as zero bytes: a blank name and time 0, which is 3600.
// Any other time, negative ones included, is taken as stored.
void readList(QIODevice& device, Seiseki& buffer, RankingList& list);
// Puts all 30 entries as records 1..30 into `image`, which is first made at least
// 360 bytes long. A record that cannot be made keeps the bytes `image` held there.
// Bytes past record 30 are not touched.
WriteResult writeList(QByteArray& image, Seiseki& buffer, const RankingList& list);
// Puts 30 blank records (ten spaces, time 0) into `image`, whatever the list holds.
void writeBlank(QByteArray& image, Seiseki& buffer);

}  // namespace tavrelo
