/*
 * Builds random names for the temporary files of a save and recognises them again, from one shared
 * mark, length and alphabet, so cleanup deletes only names a save could have made.
 */
#include "whole_file_save.h"

#include <QRandomGenerator>
#include <string_view>

#include "temporary_names.h"

namespace tavrelo {

namespace {

constexpr char kTemporaryMark[] = ".new-";
constexpr int kSuffixLength = 6;
constexpr char kSuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

QByteArray temporaryName(const QByteArray& name) {
  QByteArray suffix(kSuffixLength, '\0');
  for (char& c : suffix)
    c = kSuffixLetters[QRandomGenerator::global()->bounded(int(sizeof kSuffixLetters) - 1)];
  return name + kTemporaryMark + suffix;
}

bool isTemporaryOf(const QByteArray& entry, const QByteArray& name) {
  const QByteArray prefix = name + kTemporaryMark;
  if (entry.size() != prefix.size() + kSuffixLength || !entry.startsWith(prefix)) return false;
  for (const char c : entry.mid(prefix.size()))
    if (std::string_view(kSuffixLetters).find(c) == std::string_view::npos) return false;
  return true;
}

}  // namespace tavrelo
