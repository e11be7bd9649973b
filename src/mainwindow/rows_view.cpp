#include "rows_view.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "accessible_interface.h"
#include "accessible_names.h"
#include "designed_controls.h"
#include "fonts.h"
#include "form1_design.h"
#include "widgets.h"

namespace tavrelo {

namespace {

constexpr int kShownRows = 5;  // rows 5..7 belong to creation mode
// One row beside each tool: the five persons, the two mirrors and the finish.
static_assert(RowsView::kRows == kFinishTool);

// The design of each part, in the order of the parts.
constexpr std::array<const design::Control*, RowsView::kParts> kDesigns{
    &design::L1, &design::kix, &design::L2, &design::kiy, &design::L3};

constexpr std::array<RowsView::Part, RowsView::kParts> kDesignOrder{
    RowsView::kOpen, RowsView::kX, RowsView::kComma, RowsView::kY, RowsView::kClose};
constexpr std::array<RowsView::Part, RowsView::kParts> kLoadOrder{
    RowsView::kX, RowsView::kY, RowsView::kOpen, RowsView::kComma, RowsView::kClose};

}  // namespace

RowsView::RowsView(QWidget& parent, const GameState& state) : QWidget(&parent), state_(state) {
  setObjectName(QStringLiteral("rows"));
  QRect all;
  for (int r = 0; r < kRows; ++r) {
    rows_[r].shown = r < kShownRows;
    for (int p = 0; p < kParts; ++p) {
      rects_[r][p] = placeOf(kDesigns[p]->place, 0, r * design::kToolRowPitch);
      all |= rects_[r][p];
    }
  }
  setGeometry(all);
  for (auto& row : rects_)
    for (QRect& part : row) part.translate(-all.topLeft());
  const char* context = parent.window()->metaObject()->className();
  for (int p = 0; p < kParts; ++p) {
    fonts_[p] = gothicFont(kDesigns[p]->points);
    if (p != kX && p != kY)
      captions_[p] = QCoreApplication::translate(context, kDesigns[p]->caption);
  }
  updateMask();
}

void RowsView::redraw(int row) {
  if (row >= kToolSlots) return;
  Row& r = rows_[row];
  const CoordinateRow& now = state_.rows[row];
  if (r.drawn.x == now.x && r.drawn.y == now.y) return;
  r.drawn = now;
  update(rowRect(row));
  readyForScreenReader(*this);
  emit rowNameChanged(row);
}

QString RowsView::text(int row, Part part) const {
  switch (part) {
    case kX: return qtText(rows_[row].drawn.x);
    case kY: return qtText(rows_[row].drawn.y);
    default: return captions_[part];
  }
}

QString RowsView::rowName(int row) const {
  if (row >= kToolSlots) return {};
  return AccessibleNames::row(row, text(row, kX), text(row, kY));
}

void RowsView::setRowShown(int row, bool shown) {
  if (rows_[row].shown == shown) return;
  rows_[row].shown = shown;
  updateMask();
  update(rowRect(row));
  readyForScreenReader(*this);
  emit rowShownChanged(row);
}

PlacedText RowsView::placedText(int row, Part part) const {
  return placeText(fonts_[part], text(row, part), QRectF(QPointF(), rects_[row][part].size()),
                   alignment(part));
}

Qt::Alignment RowsView::alignment(Part part) { return alignmentOf(*kDesigns[part]); }

QRect RowsView::rowRect(int row) const {
  QRect all;
  for (const QRect& part : rects_[row]) all |= part;
  return all;
}

// Only the shown rows are the view: the ground between and beside them is the window's.
void RowsView::updateMask() {
  QRegion shown;
  for (int r = 0; r < kRows; ++r)
    if (rows_[r].shown) shown += rowRect(r);
  // An empty mask would be none, the whole view.
  setMask(shown.isEmpty() ? QRegion(0, 0, 1, 1) : shown);
}

void RowsView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (int r = 0; r < kRows; ++r) {
    if (!rows_[r].shown || !event->region().intersects(rowRect(r))) continue;
    // Where parts meet, a later one lies over an earlier one. Row 0 stands in the order
    // of its design; the rows copied from it at load have their boxes first.
    for (const Part p : r == 0 ? kDesignOrder : kLoadOrder) {
      const design::Control& c = *kDesigns[p];
      const QRect box = rects_[r][p];
      painter.fillRect(box, bgrColor(c.back));
      painter.setPen(bgrColor(c.fore));
      drawPlaced(painter, box, fonts_[p], text(r, p), alignment(p));
    }
  }
}

}  // namespace tavrelo
