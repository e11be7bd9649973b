/*
 * Turns board coordinates, piece codes and reasons into the translated phrases a screen reader
 * speaks. The functions keep no state, and each call translates afresh, so the wording follows the
 * translators installed at that moment. One function words a code, and the cell, side and tool
 * phrases are built on it, with the row and selection phrases built on the tool's, so a change of
 * wording there reaches them all.
 */
#include "accessible_names.h"

#include "widgets.h"

namespace tavrelo {

namespace {

// The side of a border cell and its number along that side, in the numbering `jiku`.
QString borderPlace(Cell c, int jiku) {
  // The side columns are numbered by y and the bottom and top rows by x.
  if (c.x == 0) return AccessibleNames::tr("左 %1").arg(toShown(c.y, jiku));
  if (c.x == kBoardSize - 1) return AccessibleNames::tr("右 %1").arg(toShown(c.y, jiku));
  if (c.y == 0) return AccessibleNames::tr("下 %1").arg(toShown(c.x, jiku));
  // Whatever is left counts as the top, so callers must pass a border cell.
  return AccessibleNames::tr("上 %1").arg(toShown(c.x, jiku));
}

// The side a border cell stands on.
QString sideWord(Cell c) {
  if (c.x == 0) return AccessibleNames::tr("左");
  if (c.x == kBoardSize - 1) return AccessibleNames::tr("右");
  if (c.y == 0) return AccessibleNames::tr("下");
  return AccessibleNames::tr("上");
}

// Indexed by the value of Unchanged, so the order must match the enumerators.
constexpr const char* kWhy[] = {
    QT_TRANSLATE_NOOP("AccessibleNames", "もう解けています"),
    QT_TRANSLATE_NOOP("AccessibleNames", "ふさがっています"),
    QT_TRANSLATE_NOOP("AccessibleNames", "消せる鏡がありません"),
    QT_TRANSLATE_NOOP("AccessibleNames", "鏡を選ぶと消せます"),
    QT_TRANSLATE_NOOP("AccessibleNames", "人か鏡を選んでください"),
    QT_TRANSLATE_NOOP("AccessibleNames", "消せるのは作成中だけです"),
    QT_TRANSLATE_NOOP("AccessibleNames", "Ａ の座標が未入力です"),
    QT_TRANSLATE_NOOP("AccessibleNames", "ほかの窓が開いています"),
    QT_TRANSLATE_NOOP("AccessibleNames", "作成中は新しい問題になりません"),
    QT_TRANSLATE_NOOP("AccessibleNames", "このボタンでは置けません"),
    QT_TRANSLATE_NOOP("AccessibleNames", "その道具は作成中だけです"),
    QT_TRANSLATE_NOOP("AccessibleNames", "周りのマスには置けません"),
};
// Catches a missing or surplus text, but not two texts in the wrong order.
static_assert(std::size(kWhy) == static_cast<std::size_t>(Unchanged::Border) + 1);

}  // namespace

QString AccessibleNames::content(int code) {
  switch (code) {
    case kEmpty: return tr("空き");
    case kMirrorSlash: return tr("鏡 右上がり");
    case kMirrorBackslash: return tr("鏡 右下がり");
    case kFinishTool: return tr("終");
    // Other codes index moji directly and must lie within it.
    default: return qtText(moji[code]);
  }
}

QString AccessibleNames::cell(Cell c, int code, int jiku) {
  if (isInterior(c.x, c.y))
    return tr("%1, %2 %3").arg(toShown(c.x, jiku)).arg(toShown(c.y, jiku)).arg(content(code));
  return tr("%1 から %2").arg(borderPlace(c, jiku), code == kEmpty ? tr("なし") : content(code));
}

// Tool rows count from 0 and codes for tools from 1: row 0 is code 1.
QString AccessibleNames::tool(int row) { return content(row + 1); }

QString AccessibleNames::row(int row, const QString& x, const QString& y) {
  const QString notTyped = tr("未入力");
  // Two empty fields give a single 未入力; with x "3" and y empty the result is "3, 未入力".
  const QString where = x.isEmpty() && y.isEmpty() ? notTyped
                                                   : tr("%1, %2").arg(x.isEmpty() ? notTyped : x,
                                                                      y.isEmpty() ? notTyped : y);
  return tr("%1 の座標 %2").arg(tool(row), where);
}

QString AccessibleNames::clock(const QString& time) { return tr("経過時間 %1").arg(time); }

QString AccessibleNames::board() { return tr("盤"); }

QString AccessibleNames::newPuzzle() { return tr("新しい問題が始まりました。"); }

QString AccessibleNames::newPuzzle(const QString& level, const QString& numbering) {
  return tr("%1 %2，座標 %3").arg(newPuzzle(), level, numbering);
}

// Only the side c stands on matters here, not its place along it.
QString AccessibleNames::side(Cell c, std::span<const std::int16_t, kInteriorSide> seen, int jiku) {
  QStringList views;
  // Element 0 of seen belongs to board coordinate 1, hence i + 1 before the numbering is applied.
  for (int i = 0; i < static_cast<int>(seen.size()); ++i)
    views << tr("%1 %2")
                 .arg(toShown(i + 1, jiku))
                 .arg(seen[i] == kEmpty ? tr("なし") : content(seen[i]));
  return tr("%1: %2").arg(sideWord(c), views.join(tr(", ")));
}

QString AccessibleNames::chosen(int row) { return tr("%1 を選択").arg(tool(row)); }

// The table holds untranslated source texts marked for this class's context; the lookup happens
// here.
QString AccessibleNames::why(Unchanged reason) { return tr(kWhy[static_cast<int>(reason)]); }

}  // namespace tavrelo
