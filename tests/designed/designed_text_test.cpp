// Every designed text of the four windows, drawn with one Japanese gothic face: the
// ink of each text stays inside its control, labels that size themselves do not grow
// into their neighbours, and texts stand where they stand with IPAPGothic. Run once
// per face, each with a private fontconfig that holds only that face; the face's
// family comes in TAVRELO_EXPECTED_FACE, empty for the run without a Japanese face.
// The windows speak the language the locale environment chooses, as the program's do;
// TAVRELO_EXPECTED_LANGUAGE ("ja" or "en") says which that is.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "board_view.h"
#include "designed_button.h"
#include "designed_label.h"
#include "fonts.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "program_language.h"
#include "rows_view.h"
#include "scripted_platform.h"
#include "shown_state.h"
#include "widgets.h"

namespace tavrelo::testing {
namespace {

constexpr int kMargin = 40;  // room around a control for ink that would fall outside it

// The ink (any pixel drawn) of `draw`, in the coordinates of a control of `size`.
template <class Draw>
QRect inkOf(QSize size, Draw draw) {
  QImage image(size + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.translate(kMargin, kMargin);
    painter.setPen(Qt::black);
    draw(painter);
  }
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 64) ink |= QRect(x - kMargin, y - kMargin, 1, 1);
  return ink;
}

QRect inkOf(const DesignedLabel& label) {
  return inkOf(label.size(), [&](QPainter& p) {
    p.setFont(label.font());
    if (label.wordWrap()) {
      drawWrapped(p, label.contentsRect(), label.text());
      return;
    }
    const PlacedText placed = label.placedText();
    p.setFont(placed.font);
    p.drawText(placed.rect, static_cast<int>(label.alignment()) | Qt::TextDontClip, label.text());
  });
}

QRect inkOf(const RowsView& rows, int row, RowsView::Part part) {
  return inkOf(rows.partRect(row, part).size(), [&](QPainter& p) {
    const PlacedText placed = rows.placedText(row, part);
    p.setFont(placed.font);
    p.drawText(placed.rect, static_cast<int>(RowsView::alignment(part)) | Qt::TextDontClip,
               rows.text(row, part));
  });
}

QRect inkOf(const DesignedButton& button) {
  return inkOf(button.size(), [&](QPainter& p) {
    const PlacedText caption = button.caption();
    p.setFont(caption.font);
    p.drawText(caption.rect, Qt::AlignCenter | Qt::TextDontClip, button.text());
  });
}

std::string nameOf(const QWidget& w) {
  return w.objectName().toStdString() + " \"" + w.property("text").toString().toStdString() + "\"";
}

void expectInkInside(const DesignedButton& button) {
  const QRect ink = inkOf(button);
  // Inside the frame the style draws, a pixel in from its top and bottom edges and
  // three from its sides: a caption run from side to side reads as cramped.
  EXPECT_TRUE(button.rect().adjusted(4, 2, -4, -2).contains(ink))
      << nameOf(button) << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
      << ink.height() << " in " << button.width() << "x" << button.height();
}

// Every shown text of `window` leaves no ink outside its control; the ink of each
// label, by name, for the checks of place.
std::map<QString, QRect> expectInkInside(const QWidget& window) {
  std::map<QString, QRect> inks;
  for (const DesignedLabel* label : window.findChildren<DesignedLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().trimmed().isEmpty()) continue;
    const QRect ink = inkOf(*label);
    EXPECT_TRUE(label->rect().contains(ink))
        << nameOf(*label) << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
        << ink.height() << " in " << label->width() << "x" << label->height();
    inks[label->objectName()] = ink;
  }
  for (const DesignedButton* button : window.findChildren<DesignedButton*>())
    if (button->isVisibleTo(&window)) expectInkInside(*button);
  for (const RowsView* rows : window.findChildren<RowsView*>())
    for (int r = 0; r < RowsView::kRows; ++r)
      for (const RowsView::Part part :
           {RowsView::kOpen, RowsView::kX, RowsView::kComma, RowsView::kY, RowsView::kClose}) {
        if (!rows->rowShown(r) || rows->text(r, part).isEmpty()) continue;
        const QRect ink = inkOf(*rows, r, part);
        EXPECT_TRUE(QRect(QPoint(), rows->partRect(r, part).size()).contains(ink))
            << "row " << r << " part " << part << " \"" << rows->text(r, part).toStdString()
            << "\" ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
      }
  return inks;
}

ProgramLanguage* const kLanguage = programLanguage();

TEST(DesignedTextLanguage, TheLanguageUnderTestIsTheOneShown) {
  expectLanguageUnderTest(*kLanguage);
}

class DesignedTextTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  Module1 shared;
  ScriptedPlatform scripted;
};

TEST_F(DesignedTextTest, TheFaceUnderTestIsTheOneDrawn) {
  const QByteArray expected = qgetenv("TAVRELO_EXPECTED_FACE");
  ASSERT_FALSE(expected.isEmpty())
      << "run with TAVRELO_EXPECTED_FACE and a FONTCONFIG_FILE holding that face";
  EXPECT_EQ(QFontInfo(gothicFont(13.5)).family().toStdString(), expected.toStdString());
}

// With a face installed nothing is said; with none, one line names the package to
// install and an English box says the same, and the program goes on.
TEST_F(DesignedTextTest, OnlyAMissingJapaneseFaceIsReported) {
  const bool installed = !qgetenv("TAVRELO_EXPECTED_FACE").isEmpty();
  std::ostringstream log;
  bool wentOn = false;
  EXPECT_EQ(reportMissingJapaneseFace(
                scripted.platform(), [&] { wentOn = true; }, log),
            installed);
  EXPECT_TRUE(wentOn) << "the start goes on once the box has closed";
  if (installed) {
    EXPECT_EQ(log.str(), "");
    EXPECT_TRUE(scripted.boxes.empty());
    return;
  }
  const std::string line = log.str();
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_EQ(line.back(), '\n');
  EXPECT_NE(line.find("fonts-ipafont-gothic"), std::string::npos) << line;
  EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
    return c > 0 && c < 127 && (c >= ' ' || c == '\n');
  })) << line;
  ASSERT_EQ(scripted.boxes.size(), 1u);
  const ShownBox& box = scripted.boxes.front();
  // On a line of its own, so that the box's wrapping cannot break it at a hyphen.
  EXPECT_TRUE(box.text.split(u'\n').contains(QLatin1String("fonts-ipafont-gothic")))
      << box.text.toStdString();
  EXPECT_TRUE(
      std::all_of(box.text.begin(), box.text.end(), [](QChar c) { return c.unicode() < 127; }))
      << "readable without a Japanese face: " << box.text.toStdString();
  EXPECT_EQ(box.style, kStyleExclamationOk);
  EXPECT_EQ(box.title, QStringLiteral("Tavrelo"));
}

TEST_F(DesignedTextTest, MainWindowTextsStayInsideTheirControlsAndInPlace) {
  Form1 form(shared, scripted.platform(), dir.path());
  form.show();
  expectInkInside(form);  // at start-up: "１" at the axes
  const auto inks = expectInkInside(form);
  // Every level's start caption.
  for (const Level& level : kLevels) {
    form.findChild<QAction*>(QLatin1String(level.menuItem))->trigger();
    SCOPED_TRACE(level.menuItem);
    expectInkInside(*form.findChild<DesignedButton*>(QStringLiteral("kaisi")));
  }

  // The ink stands as high as IPAPGothic puts it, a pixel either way: the middle of its
  // height in label coordinates. Left-aligned texts begin at their left edge.
  struct Place {
    const char* name;
    int inkMiddle;
    bool left;
  };
  const auto expectPlace = [](const Place& p, const QRect& ink) {
    EXPECT_NEAR(ink.center().y(), p.inkMiddle, 1) << p.name;
    if (p.left) {
      EXPECT_LE(ink.left(), 4) << p.name;
    }
  };
  for (const Place& p : {Place{"jikan", 9, true}, Place{"Label1", 10, true},
                         Place{"tsu_3", 9, false}, Place{"ysu_3", 9, false}}) {
    ASSERT_TRUE(inks.count(QLatin1String(p.name))) << p.name;
    expectPlace(p, inks.at(QLatin1String(p.name)));
  }
  // The brackets and the comma of a coordinate row.
  const RowsView& rows = form.rows();
  expectPlace(Place{"（", 11, true}, inkOf(rows, 0, RowsView::kOpen));
  expectPlace(Place{"，", 18, true}, inkOf(rows, 0, RowsView::kComma));
  expectPlace(Place{"）", 11, true}, inkOf(rows, 0, RowsView::kClose));
  // A person seen from the border: one glyph in the middle of its cell's width, as high
  // as IPAPGothic puts it.
  BoardView& board = form.board();
  const Cell border{0, 5};
  for (std::int16_t person = kPersonA; person <= kPersonE; ++person) {
    setShown(form.state(), border, person);
    board.redraw(border);
    const QString text = qtText(moji[person]);
    const QSize size = board.cellRect(border).size();
    const QRect ink = inkOf(size, [&](QPainter& p) {
      const PlacedText placed =
          placeText(board.font(), text, QRectF(QPointF(), size), Qt::AlignCenter);
      p.setFont(placed.font);
      p.drawText(placed.rect, Qt::AlignCenter | Qt::TextDontClip, text);
    });
    EXPECT_NEAR(ink.center().x(), size.width() / 2.0, 1.5) << text.toStdString();
    EXPECT_NEAR(ink.center().y(), 10, 1.5) << text.toStdString();
  }

  // Labels that size themselves to their text stay off their neighbours.
  const QList<QWidget*> shown = [&] {
    QList<QWidget*> all;
    for (QWidget* w : form.centralWidget()->findChildren<QWidget*>())
      if (w->isVisible()) all << w;
    return all;
  }();
  for (const char* name :
       {"jikan", "Label1", "Label2", "tsu_0", "tsu_4", "tsu_7", "ysu_0", "ysu_4", "ysu_7"}) {
    const QWidget* label = form.findChild<QLabel*>(QLatin1String(name));
    for (const QWidget* other : shown) {
      if (other == label) continue;
      EXPECT_FALSE(label->geometry().intersects(other->geometry()))
          << name << " meets " << nameOf(*other);
    }
  }
}

// The creation mode's tools, the finishing one a word.
TEST_F(DesignedTextTest, CreationToolsStayInsideTheirButtons) {
  Form1 form(shared, scripted.platform(), dir.path());
  form.show();
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("sakusei")), Qt::LeftButton);
  const auto* finish = form.findChild<DesignedButton*>(QStringLiteral("kigou_7"));
  ASSERT_TRUE(finish->isVisible());
  for (const DesignedButton* tool : form.findChildren<DesignedButton*>())
    if (tool->objectName().startsWith(QLatin1String("kigou_"))) expectInkInside(*tool);
}

TEST_F(DesignedTextTest, KeypadTextsStayInsideTheirControls) {
  for (std::int16_t person = 1; person <= 5; ++person) {
    shared.sentaku = person;
    Form4 dialog(shared, scripted.platform(), nullptr);
    SCOPED_TRACE(person);
    const auto inks = expectInkInside(dialog);
    // The prompt's first letter stands at its left edge, as with IPAPGothic.
    EXPECT_LE(inks.at(QStringLiteral("Label1")).left(), 4);
    EXPECT_LE(inks.at(QStringLiteral("Label2")).left(), 4);
  }
}

TEST_F(DesignedTextTest, ResultsTextsStayInsideTheirControls) {
  shared.kiroku = 1234;  // enters the empty list: the name request is shown
  for (std::int16_t level = 0; level < kLevelCount; ++level) {
    shared.kyu = level;
    Form3 window(shared, scripted.platform(), dir.path(), nullptr);
    ASSERT_TRUE(window.findChild<QLabel*>(QStringLiteral("Label6"))->isVisibleTo(&window));
    SCOPED_TRACE(level);
    expectInkInside(window);
  }
}

TEST_F(DesignedTextTest, HelpTextsShowWholeInTheirBoxes) {
  Form2 form;
  // The largest size at which every explaining text shows whole with IPAPGothic; on the
  // same line box the other faces need no smaller one.
  EXPECT_EQ(form.font().pointSizeF(), 8.5);
  expectInkInside(form);
  for (const DesignedLabel* label : form.findChildren<DesignedLabel*>())
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << nameOf(*label);
}

}  // namespace
}  // namespace tavrelo::testing
