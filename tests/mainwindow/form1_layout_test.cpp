// The main window as it stands after start-up: texts, places, colours, menus.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "board_accessible.h"
#include "fonts.h"
#include "form1_fixture.h"
#include "rows_view.h"

namespace tavrelo::testing {
namespace {

using LayoutTest = Form1Test;

// QColor equality is exact: a sampled pixel or palette entry has to match these in every channel,
// with no tolerance.
const QColor kMagentaRgb(255, 0, 255);
const QColor kLightCyanRgb(0, 255, 255);
const QColor kGreenRgb(0, 128, 0);
const QColor kNavyRgb(0, 0, 128);
const QColor kDarkRedRgb(64, 0, 0);
const QColor kWhiteRgb(255, 255, 255);
const QColor kBlackRgb(0, 0, 0);

// The window's width equals the client area's, 447. Its height is not compared with a number,
// because the menu bar adds its own; the test only asks that the bar end above the client area.
// Equal minimum and maximum sizes are what stop the user from resizing it.
TEST_F(LayoutTest, WindowHasItsCaptionAndAFixedClientArea) {
  EXPECT_EQ(form->windowTitle().toStdString(), "ポルテカ１b (Tavrelo)");
  EXPECT_EQ(form->centralWidget()->size(), QSize(447, 351));
  EXPECT_LT(form->menuBar()->geometry().bottom(), form->centralWidget()->geometry().top());
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->size().width(), 447);
}

TEST_F(LayoutTest, StartUpTextsAndVisibility) {
  // The first number on each axis is a full-width digit; the other seven are a space and an ASCII
  // digit, so index 1 reads " 2".
  EXPECT_EQ(text("tsu_0"), "１");
  EXPECT_EQ(text("ysu_0"), "１");
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(text(element("tsu", i)), " " + std::to_string(i + 1));
    EXPECT_EQ(text(element("ysu", i)), " " + std::to_string(i + 1));
  }
  const char* captions[] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "／", "＼", "終"};
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(button(element("kigou", r))->text().toStdString(), captions[r]);
    const RowsView& rows = form->rows();
    EXPECT_EQ(rows.text(r, RowsView::kOpen).toStdString(), "（");
    // rowX and rowY also compare the shown text with the game state for the rows it holds, so an
    // empty string here means that both are empty.
    EXPECT_EQ(rowX(r), "");
    EXPECT_EQ(rows.text(r, RowsView::kComma).toStdString(), "，");
    EXPECT_EQ(rowY(r), "");
    EXPECT_EQ(rows.text(r, RowsView::kClose).toStdString(), "）");
    // No tool is enlarged yet, although sentaku starts at 1. In play a chosen tool's button grows
    // to 16 points.
    EXPECT_EQ(toolPoints(r), 12.0);
    // Rows 0 to 4, the persons Ａ to Ｅ, are visible at start-up. The two mirror rows and 終 exist
    // with their texts set but stay hidden.
    const bool shown = r < 5;
    EXPECT_EQ(button(element("kigou", r))->isVisible(), shown);
    EXPECT_EQ(rows.rowShown(r), shown);
  }
  EXPECT_EQ(text("jikan"), "Time: 0:00:00");
  EXPECT_EQ(button("kaisi")->text().toStdString(), "開始：初級");
  EXPECT_EQ(button("jikuh")->text().toStdString(), "1～8");
  EXPECT_EQ(button("hyouka")->text().toStdString(), "評価");
  EXPECT_EQ(button("itiran")->text().toStdString(), "一覧");
  EXPECT_EQ(button("owari")->text().toStdString(), "終了");
  EXPECT_EQ(button("sakusei")->text().toStdString(), "作成");
  EXPECT_EQ(text("Label1"), "ｘ");
  EXPECT_EQ(text("Label2"), "ｙ");
  EXPECT_FALSE(timer()->isActive());
}

TEST_F(LayoutTest, BoardHas96CellsAndNoCorners) {
  BoardView& board = form->board();
  EXPECT_TRUE(board.isVisible());
  // 10 x 10 positions less the four corners leave 96 accessible children.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&board)->childCount(), 96);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      SCOPED_TRACE(::testing::Message() << x << ", " << y);
      EXPECT_EQ(board.cellRect({x, y}).isEmpty(), isCorner(x, y));
      EXPECT_EQ(board.mask().contains(board.cellRect({x, y}).center()), !isCorner(x, y));
      EXPECT_EQ(cellText(x, y), "");
      if (isCorner(x, y)) continue;
      // A round trip from cell to child index and back must end on the same cell, or assistive
      // tools would name one cell and act on another. Corners are skipped above, as they have no
      // child.
      const Cell back = BoardAccessible::cellOfChild(BoardAccessible::childIndex({x, y}));
      EXPECT_EQ(boIndex(back.x, back.y), boIndex(x, y));
    }
}

// The settings live in the fixture and outlast a window, so they are first filled with values that
// differ from the defaults. Only a reset by the new window can make the checks pass.
TEST_F(LayoutTest, StartUpResetsTheSharedSettingsAndSeedsOnce) {
  shared.kyu = 2;
  shared.jiku = 5;
  shared.sentaku = 4;
  shared.kojin[4][1] = 17;
  std::vector<double> seeds;
  // The hook must be in place before remake(), since seeding happens while the window is made. The
  // window from the fixture's constructor is already past that point and is not counted.
  scripted.platform().seedRandom = [&](double seed) { seeds.push_back(seed); };
  scripted.now = 4321.25;
  remake();
  EXPECT_EQ(shared.kyu, 0);
  EXPECT_EQ(shared.jiku, 0);
  EXPECT_EQ(shared.sentaku, 1);
  // 3600 is also the time that an empty record in the ranking file carries.
  for (const auto& category : shared.kojin)
    for (std::int16_t t : category) EXPECT_EQ(t, 3600);
  // Comparing the whole list checks both the value, the scripted clock's time, and that there was
  // exactly one call.
  EXPECT_EQ(seeds, std::vector<double>{4321.25});
  EXPECT_EQ(form->state().sakuseichu, 0);
  EXPECT_EQ(form->state().seikai, 0);
}

// The place of cell (x, y) on the client area.
QRect cellPlace(const Form1& form, int x, int y) {
  // cellRect is relative to the board, so the board's position is added: cell (1, 1) at (28, 222)
  // on the board stands at (60, 260) in the client area.
  return form.board().cellRect({x, y}).translated(form.board().pos());
}

// Edges are rounded, not sizes: bo(11) at 59.8, 260.2 px is 60, 260 and 25 wide.
TEST_F(LayoutTest, ControlsStandAtTheirRoundedDesignedPlaces) {
  // Ten cells and nine gaps of 3 px share the 275 px, which leaves 248 px for the cells. They
  // cannot all be 25 wide, so rounding makes some of them 24, as with the height of (8, 8) below.
  EXPECT_EQ(form->board().geometry(), QRect(32, 38, 275, 275));
  struct CellPlace {
    int x, y;
    QRect rect;
  };
  // y counts upwards while pixels count downwards: (1, 0) has its top at 288, below (1, 1) at 260.
  const CellPlace cells[] = {{1, 0, {60, 288, 25, 25}},
                             {1, 1, {60, 260, 25, 25}},
                             {8, 8, {254, 66, 25, 24}},
                             {0, 5, {32, 149, 25, 25}}};
  for (const CellPlace& c : cells)
    EXPECT_EQ(cellPlace(*form, c.x, c.y), c.rect) << c.x << ", " << c.y;
  struct Place {
    const char* name;
    QRect rect;
  };
  const Place places[] = {
      {"kigou_0", {320, 56, 33, 25}},
      {"kigou_7", {320, 301, 33, 25}},
      {"kaisi", {8, 8, 73, 25}},
      {"sakusei", {8, 40, 41, 25}},
  };
  for (const Place& p : places)
    EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(p.name))->geometry(), p.rect) << p.name;
  // The rows' boxes, in the window's client area.
  struct PartPlace {
    int row;
    RowsView::Part part;
    QRect rect;
  };
  // Rows are 35 px apart: row 4 starts at 56 + 4 * 35 = 196 and row 7 at 56 + 7 * 35 = 301, level
  // with their buttons. Neighbouring boxes share a pixel column: kY covers 400 to 432 and kClose
  // begins at 432.
  const PartPlace parts[] = {{4, RowsView::kX, {360, 196, 33, 25}},
                             {4, RowsView::kY, {400, 196, 33, 25}},
                             {4, RowsView::kClose, {432, 196, 9, 25}},
                             {0, RowsView::kOpen, {352, 56, 9, 25}},
                             {7, RowsView::kClose, {432, 301, 9, 25}}};
  for (const PartPlace& p : parts)
    EXPECT_EQ(form->rows().partGeometry(p.row, p.part), p.rect) << p.row << " " << p.part;
  // Auto-size labels keep their left and top.
  struct Corner {
    const char* name;
    QPoint topLeft;
  };
  // The tsu labels climb the left side, tsu_0 beside the cells of y = 1 and tsu_7 beside y = 8.
  // The ysu labels run below the board in the same way for x.
  const Corner corners[] = {{"tsu_0", {10, 264}},  {"tsu_7", {10, 69}}, {"ysu_0", {66, 320}},
                            {"ysu_7", {260, 320}}, {"jikan", {312, 8}}, {"Label1", {368, 32}}};
  for (const Corner& c : corners)
    EXPECT_EQ(label(QString::fromLatin1(c.name))->pos(), c.topLeft) << c.name;
}

// Each cell is compared with its right and upper neighbours only, which covers every adjoining
// pair once.
TEST_F(LayoutTest, GapsBetweenCellsAreAllThreePixels) {
  auto rect = [&](int x, int y) { return cellPlace(*form, x, y); };
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      if (isCorner(x, y)) continue;
      if (x < 9 && !isCorner(x + 1, y)) {
        // left + width is used because QRect::right() is one pixel less. Cell (1, 1) ends at 60 +
        // 25 = 85, so (2, 1) has to start at 88.
        EXPECT_EQ(rect(x + 1, y).left() - (rect(x, y).left() + rect(x, y).width()), 3)
            << x << "," << y;
      }
      if (y < 9 && !isCorner(x, y + 1)) {
        // The upper neighbour has the smaller pixel y, so its bottom edge is taken from this
        // cell's top: 288 - (260 + 25) = 3 for (1, 0).
        EXPECT_EQ(rect(x, y).top() - (rect(x, y + 1).top() + rect(x, y + 1).height()), 3)
            << x << "," << y;
      }
    }
}

TEST_F(LayoutTest, LabelsHaveTheirColoursFaceAndSize) {
  struct Look {
    const char* name;
    QColor back;
    QColor fore;
    double points;
    bool centred;
  };
  // Colour tells the axes apart: the vertical numbers tsu and the kY boxes are navy, the
  // horizontal numbers ysu and the kX boxes dark red.
  const Look looks[] = {
      {"jikan", kNavyRgb, kWhiteRgb, 13.5, false},
      {"Label1", kGreenRgb, kWhiteRgb, 13.5, false},
      {"tsu_5", kNavyRgb, kWhiteRgb, 13.5, true},
      {"ysu_5", kDarkRedRgb, kWhiteRgb, 13.5, true},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    const QLabel* l = label(QString::fromLatin1(look.name));
    // Without this flag a plain label does not paint its Window colour, and the palette check
    // below would say nothing about what is seen.
    EXPECT_TRUE(l->autoFillBackground());
    EXPECT_EQ(l->palette().color(QPalette::Window), look.back);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), look.fore);
    // The family is compared with what gothicFont gives, so the test does not depend on one font's
    // name.
    EXPECT_EQ(l->font().family(), gothicFont(1).family());
    EXPECT_EQ(l->font().pointSizeF(), look.points);
    EXPECT_EQ(bool(l->alignment() & Qt::AlignHCenter), look.centred);
  }
  // The rows' boxes as drawn: the ground of each and the size of its text, the text in
  // white on it.
  struct PartLook {
    int row;
    RowsView::Part part;
    QColor back;
    double points;
  };
  RowsView& rows = form->rows();
  for (int r = 0; r < 5; ++r) {
    // The coordinates are empty after start-up and would leave no white pixels to find. They are
    // written straight into the state, so each row needs a redraw before the grab.
    form->state().rows[r] = {"3", "8"};
    rows.redraw(r);
  }
  const QImage drawn = rows.grab().toImage();
  const PartLook parts[] = {{3, RowsView::kOpen, kGreenRgb, 16.5},
                            {2, RowsView::kX, kDarkRedRgb, 13.5},
                            {0, RowsView::kComma, kGreenRgb, 16.5},
                            {4, RowsView::kY, kNavyRgb, 13.5},
                            {1, RowsView::kClose, kGreenRgb, 16.5}};
  for (const PartLook& look : parts) {
    SCOPED_TRACE(::testing::Message() << "row " << look.row << " part " << look.part);
    const QRect box = rows.partRect(look.row, look.part);
    // One pixel in from the corner avoids the column shared with the box to the left. The scan
    // below leaves out the first and last columns for the same reason.
    EXPECT_EQ(drawn.pixelColor(box.topLeft() + QPoint(1, 1)), look.back);
    // Smoothed glyph edges blend with the ground, so a single pure white pixel is enough to show
    // that text was drawn.
    bool white = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left() + 1; x < box.right(); ++x)
        white = white || drawn.pixelColor(x, y) == kWhiteRgb;
    EXPECT_TRUE(white);
    const QFont font = rows.placedText(look.row, look.part).font;
    EXPECT_EQ(font.family(), gothicFont(1).family());
    EXPECT_EQ(font.pointSizeF(), look.points);
  }
  EXPECT_EQ(button("kaisi")->font().pointSizeF(), 10.5);
  EXPECT_EQ(button("kaisi")->font().family(), gothicFont(1).family());
  EXPECT_EQ(form->board().font().family(), gothicFont(1).family());
  EXPECT_EQ(form->board().font().pointSizeF(), 19.5);
}

TEST_F(LayoutTest, PaintedWindowShowsGroundBorderAndField) {
  // Grabbing the central widget makes image coordinates equal to client coordinates, which is what
  // cellPlace returns.
  const QImage image = form->centralWidget()->grab().toImage();
  // Every cell in its colour, and the corners and gaps the window's ground.
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      if (isCorner(x, y)) continue;
      const QRect cell = cellPlace(*form, x, y);
      // The cells hold no text yet, so the centre pixel shows the cell's own colour.
      EXPECT_EQ(image.pixelColor(cell.center()), isInterior(x, y) ? kLightCyanRgb : kMagentaRgb)
          << x << "," << y;
      // bottomRight() is the last pixel inside the cell, so two further on is the middle of the 3
      // px gap: for (1, 1), x = 84 + 2 = 86 in the gap 85 to 87.
      EXPECT_EQ(image.pixelColor(cell.bottomRight() + QPoint(2, 2)), kGreenRgb) << x << "," << y;
    }
  EXPECT_EQ(image.pixelColor(QPoint(44, 300)), kGreenRgb);  // where the corner (0, 0) would be
  EXPECT_EQ(image.pixelColor(QPoint(310, 330)), kGreenRgb);
}

TEST_F(LayoutTest, MenusHaveTheirCaptionsAndMarks) {
  QStringList titles;
  // Name and caption are joined into one string, so a missing, extra or reordered menu fails the
  // comparison too.
  for (QAction* a : form->menuBar()->actions()) titles << a->menu()->objectName() + "=" + a->text();
  EXPECT_EQ(titles.join(' ').toStdString(),
            "menu1=ゲーム menu2=レベル m5=軸 menu3=評価 menu4=ヘルプ");

  QStringList game;
  for (QAction* a : find<QMenu>(QStringLiteral("menu1"))->actions())
    game << a->objectName() + (a->isSeparator() ? "=-" : "=" + a->text());
  EXPECT_EQ(game.join(' ').toStdString(), "m1a=開始 m1b=作成 s1=- m1c=一覧 s2=- m1d=終了");

  struct Item {
    const char* name;
    const char* caption;
    bool checkable;
    bool checked;
  };
  // The checked items agree with the start-up settings kyu 0 and jiku 0.
  const Item items[] = {{"m2a", "初級", true, true},   {"m2b", "中級", true, false},
                        {"m2c", "上級", true, false},  {"m5a", "　1～8", true, true},
                        {"m5b", "-4～3", true, false}, {"m3a", "答え合わせ", false, false},
                        {"m4a", "説明", false, false}};
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    QAction* a = action(QString::fromLatin1(item.name));
    EXPECT_EQ(a->text().toStdString(), item.caption);
    EXPECT_EQ(a->isCheckable(), item.checkable);
    EXPECT_EQ(a->isChecked(), item.checked);
  }
  // Only the items that are the desktop's standard commands have its keys.
  const std::map<QString, QKeySequence::StandardKey> standard = {
      {QStringLiteral("m1a"), QKeySequence::New},
      {QStringLiteral("m1d"), QKeySequence::Quit},
      {QStringLiteral("m4a"), QKeySequence::HelpContents}};
  // The search is recursive and also finds separators and the menus' own actions. Their names are
  // not in the map, so they must have no shortcut.
  for (QAction* a : form->findChildren<QAction*>()) {
    const auto key = standard.find(a->objectName());
    // keyBindings depends on the desktop and may give several keys or none, so the expected list
    // is asked for at run time.
    EXPECT_EQ(a->shortcuts(), key == standard.end() ? QList<QKeySequence>{}
                                                    : QKeySequence::keyBindings(key->second))
        << a->objectName().toStdString();
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  }
}

}  // namespace
}  // namespace tavrelo::testing
