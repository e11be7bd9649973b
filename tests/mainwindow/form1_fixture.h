#pragma once
// A shown main window on scripted seams, with lookups of its controls by name, and
// boards written as eight rows (board_rows.h) that a Start lays out exactly.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <array>
#include <memory>

#include "board.h"
#include "board_rows.h"
#include "board_view.h"
#include "form1.h"
#include "form2.h"
#include "reference_trace.h"
#include "rows_view.h"
#include "scripted_platform.h"

namespace tavrelo::testing {

class Form1Test : public ::testing::Test {
 public:
  Form1Test() { remake(); }

  void remake() {
    form.reset();
    form = std::make_unique<Form1>(shared, scripted.platform(), rankingDir.path());
    form->show();
  }

  template <class T>
  T* find(const QString& name) const {
    T* object = form->findChild<T*>(name);
    EXPECT_NE(object, nullptr) << name.toStdString();
    return object;
  }
  QLabel* label(const QString& name) const { return find<QLabel>(name); }
  QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
  QAction* action(const QString& name) const { return find<QAction>(name); }
  // 説明, and the help window it shows.
  Form2* openHelp() const {
    action(QStringLiteral("m4a"))->trigger();
    // A window of its own, no child of the main window; the main window deletes it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* help = qobject_cast<Form2*>(w)) return help;
    return nullptr;
  }
  QTimer* timer() const { return find<QTimer>(QStringLiteral("Timer1")); }
  std::string text(const QString& name) const { return label(name)->text().toStdString(); }
  static QString element(const char* array, int index) {
    return QString::fromLatin1(array) + QLatin1Char('_') + QString::number(index);
  }
  // What the board shows on cell (x, y).
  std::string cellText(int x, int y) const {
    return std::string(moji[form->board().shown({x, y})]);
  }
  // Coordinate row r as the game state holds it, checked against what the row shows;
  // row 7 ("終") is shown only.
  std::string rowX(int r) const { return heldRow(r, RowsView::kX, &CoordinateRow::x); }
  std::string rowY(int r) const { return heldRow(r, RowsView::kY, &CoordinateRow::y); }
  std::string heldRow(int r, RowsView::Part part, std::string CoordinateRow::*axis) const {
    const std::string shown = form->rows().text(r, part).toStdString();
    if (r >= kToolSlots) return shown;
    const std::string held = form->state().rows[r].*axis;
    EXPECT_EQ(shown, held) << "row " << r << " shows what the state does not hold";
    return held;
  }
  double toolPoints(int row) const { return button(element("kigou", row))->font().pointSizeF(); }

  // What a running Timer1 does when its interval has passed.
  void fireTimer() {
    QTimer* t = timer();
    ASSERT_TRUE(t->isActive());
    QTimerEvent event(t->timerId());
    QCoreApplication::sendEvent(t, &event);
  }

  QTemporaryDir rankingDir;
  ScriptedPlatform scripted;
  Module1 shared;
  std::unique_ptr<Form1> form;
};

// The board the play and keyboard tests start: three mirrors, as level 0 lays out.
inline constexpr BoardRows kPlayBoard = {
    "...B....",   //
    "........",   //
    "..\\...C.",  //
    "A.......",   //
    ".....D..",   //
    "./......",   //
    "......E.",   //
    "...\\....",  //
};

// Queues the random draws that make the next puzzle exactly the board of `rows` (its
// mirrors in reading order, then Ａ..Ｅ) and returns the board.
inline Grid scriptBoard(ScriptedPlatform& scripted, const BoardRows& rows) {
  const Grid grid = boardFromRows(rows);
  auto coordinate = [](int v) { return (v - 0.5) / 8; };  // floor(8r + 1) = v
  std::array<Cell, kPersonCount> persons{};
  for (const Cell& c : readingOrder()) {
    const int code = grid[c.x][c.y];
    if (isMirror(code))
      scripted.randoms.insert(scripted.randoms.end(), {coordinate(c.x), coordinate(c.y),
                                                       code == kMirrorSlash ? 0.25 : 0.75});
    if (isPerson(code)) persons[code - kPersonA] = c;
  }
  for (const Cell& p : persons)
    scripted.randoms.insert(scripted.randoms.end(), {coordinate(p.x), coordinate(p.y)});
  return grid;
}

}  // namespace tavrelo::testing
