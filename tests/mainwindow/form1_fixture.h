#pragma once
// A shown main window on scripted seams, with lookups of its controls by name, and
// boards written as eight rows that a Start lays out exactly.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QCoreApplication>
#include <array>
#include <memory>

#include "board.h"
#include "form1.h"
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
  QTimer* timer() const { return find<QTimer>(QStringLiteral("Timer1")); }
  std::string text(const QString& name) const { return label(name)->text().toStdString(); }
  static QString element(const char* array, int index) {
    return QString::fromLatin1(array) + QLatin1Char('_') + QString::number(index);
  }
  std::string cellText(int x, int y) const { return text(element("bo", boIndex(x, y))); }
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

// An interior written top row (y = 8) first: '.' empty, 'A'..'E' persons, '/' and '\'
// mirrors. Queues the random draws that make the next puzzle exactly this board (its
// mirrors in reading order, then Ａ..Ｅ) and returns the board.
inline Grid scriptBoard(ScriptedPlatform& scripted, const std::array<const char*, 8>& rows) {
  Grid grid{};
  std::array<Cell, kPersonCount> persons{};
  auto coordinate = [](int v) { return (v - 0.5) / 8; };  // floor(8r + 1) = v
  for (int row = 0; row < 8; ++row)
    for (int i = 0; i < 8; ++i) {
      const int x = i + 1;
      const int y = 8 - row;
      const char c = rows[row][i];
      if (c == '/' || c == '\\') {
        grid[x][y] = c == '/' ? kMirrorSlash : kMirrorBackslash;
        scripted.randoms.insert(scripted.randoms.end(),
                                {coordinate(x), coordinate(y), c == '/' ? 0.25 : 0.75});
      } else if (c >= 'A' && c <= 'E') {
        grid[x][y] = static_cast<std::int16_t>(c - 'A' + 1);
        persons[c - 'A'] = {x, y};
      }
    }
  for (const Cell& p : persons) scripted.randoms.insert(scripted.randoms.end(), {coordinate(p.x), coordinate(p.y)});
  return grid;
}

// Who is first seen from border cell (bx, by), walked here independently of the engine.
inline int seenFrom(const Grid& grid, int bx, int by) {
  int dx = bx == 0 ? 1 : bx == 9 ? -1 : 0;
  int dy = by == 0 ? 1 : by == 9 ? -1 : 0;
  int x = bx + dx;
  int y = by + dy;
  while (isInterior(x, y)) {
    const int c = grid[x][y];
    if (isPerson(c)) return c;
    if (c == kMirrorSlash) std::swap(dx, dy);
    if (c == kMirrorBackslash) {
      const int t = dx;
      dx = -dy;
      dy = -t;
    }
    x += dx;
    y += dy;
  }
  return kEmpty;
}

}  // namespace tavrelo::testing
