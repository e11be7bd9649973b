// The four windows and the message boxes under a dark colour scheme (qt6ct's "darker"):
// every text reads at 4.5 : 1 or better against the ground it stands on, measured on
// the drawn pixels, and the controls in the system's colours take the scheme's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "board_view.h"
#include "contrast.h"
#include "designed_label.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "message_box.h"
#include "platform.h"
#include "scripted_platform.h"
#include "shown_cell.h"
#include "shown_state.h"

namespace tavrelo::testing {
namespace {

constexpr double kLeastContrast = 4.5;

// qt6ct's "darker" scheme, active colours, in the order of QPalette::ColorRole.
constexpr const char* kDarker[] = {
    "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
    "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
    "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};

QPalette darker() {
  QPalette palette;
  for (int role = 0; role < static_cast<int>(std::size(kDarker)); ++role)
    if (role != QPalette::NoRole)
      palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(kDarker[role]));
  return palette;
}

double contrast(QRgb a, QRgb b) { return contrastRatio(QColor(a), QColor(b)); }

// The ground of `area` is its commonest colour, the ink the pixel that stands out most.
struct Reading {
  QRgb ground = 0, ink = 0;
  double ratio = 1;
};
Reading read(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
  Reading r;
  r.ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
               return a.second < b.second;
             })->first;
  r.ink = r.ground;
  for (const auto& [colour, count] : counts)
    if (contrast(colour, r.ground) > r.ratio) r.ratio = contrast(r.ink = colour, r.ground);
  return r;
}

// Where a control draws its text: a label's whole face; inside the frame (and the
// focus mark) of a button or a text box.
QRect textArea(const QWidget& w) {
  return qobject_cast<const QLabel*>(&w) ? w.rect() : w.rect().adjusted(4, 4, -4, -4);
}

// Below 4.5 : 1 by design with any theme: the results window's red title on its light
// green. It must read no worse than its two colours.
double leastContrast(const QString& name) {
  return name.startsWith(QLatin1String("Form3/Label1 "))
             ? contrast(qRgb(0xFF, 0, 0), qRgb(0x80, 0xFF, 0x80))
             : kLeastContrast;
}

QString textOf(const QWidget& w) { return w.property("text").toString(); }

// The text of `name` standing in `area` of `image` reads; the figure goes to the test's
// record under `name`.
void expectReads(const QImage& image, const QRect& area, const QString& name) {
  const Reading r = read(image, area);
  ::testing::Test::RecordProperty(name.toStdString(),
                                  QString::number(r.ratio, 'f', 2).toStdString());
  EXPECT_GE(r.ratio, leastContrast(name))
      << name.toStdString() << ": ink " << QColor(r.ink).name().toStdString() << " on "
      << QColor(r.ground).name().toStdString();
}

// Every shown label, button, text box and board cell of `window` that has a text, read
// from one grab of the window, each under the window's name. Returns the names read.
QStringList expectReadable(QWidget& window, const QString& windowName) {
  const QImage image = window.grab().toImage();
  QStringList names;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const bool kind =
        qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w);
    if (!kind || !w->isVisibleTo(&window) || textOf(*w).trimmed().isEmpty()) continue;
    expectReads(image, textArea(*w).translated(w->mapTo(&window, QPoint())),
                windowName + u'/' + w->objectName() + u' ' + textOf(*w));
    names << w->objectName();
  }
  // The board paints its cells itself: each is read where it stands.
  for (const BoardView* board : window.findChildren<BoardView*>())
    for (int i = 0; i < kBoardSize * kBoardSize; ++i) {
      const Cell c = cellOfIndex(i);
      if (!isShownCell(c.x, c.y) || board->shown(c) == kEmpty) continue;
      const QString name = QStringLiteral("bo_%1").arg(i);
      expectReads(image, board->cellRect(c).translated(board->mapTo(&window, QPoint())),
                  windowName + u'/' + name + u' ' + QString::fromUtf8(moji[board->shown(c)]));
      names << name;
    }
  return names;
}

// A control whose text is empty at this moment (a coordinate row, a text box, an inner
// cell before a person stands there) is given one, so that its colours show.
void fillEmptyTexts(QWidget& window) {
  for (DesignedLabel* label : window.findChildren<DesignedLabel*>())
    if (label->text().isEmpty()) label->setText(QStringLiteral("８"));
  for (QLineEdit* box : window.findChildren<QLineEdit*>())
    if (box->text().isEmpty()) box->setText(QStringLiteral("-4"));
  if (auto* form = qobject_cast<Form1*>(&window)) {
    for (int i = 0; i < kBoardSize * kBoardSize; ++i)
      if (const Cell c = cellOfIndex(i); shownCode(form->state(), c) == kEmpty)
        setShown(form->state(), c, kPersonA);
    form->board().redraw();
  }
}

// The buttons left in the system's colours show the scheme's face and text.
void expectSystemButtonsFollowTheScheme(const QWidget& window) {
  const QPalette scheme = darker();
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->testAttribute(Qt::WA_SetPalette)) continue;
    EXPECT_EQ(button->palette().color(QPalette::Button), scheme.color(QPalette::Button))
        << button->objectName().toStdString();
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), scheme.color(QPalette::ButtonText))
        << button->objectName().toStdString();
  }
}

class DarkTheme : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    original_ = new QPalette(QApplication::palette());
    QApplication::setPalette(darker());
  }
  static void TearDownTestSuite() {
    QApplication::setPalette(*original_);
    delete original_;
  }

  // Shows `window` with every text filled in, and checks it.
  QStringList check(QWidget& window, const QString& name) {
    fillEmptyTexts(window);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A focused box selects its text, which then shows in the scheme's selection colours.
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) box->deselect();
    expectSystemButtonsFollowTheScheme(window);
    return expectReadable(window, name);
  }

  QTemporaryDir dir;
  Module1 shared;
  ScriptedPlatform scripted;
  static inline QPalette* original_ = nullptr;
};

// The controls whose ground is designed while their text was once left to the system.
TEST_F(DarkTheme, EveryTextOfTheFourWindowsReads) {
  Form1 main(shared, scripted.platform(), dir.path());
  main.show();
  QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("kaisi")), Qt::LeftButton);
  const QStringList mainNames = check(main, QStringLiteral("Form1"));
  EXPECT_TRUE(mainNames.contains(QStringLiteral("jikan")) &&
              mainNames.contains(QStringLiteral("bo_11")))
      << mainNames.join(u' ').toStdString();

  shared.sentaku = 1;
  Form4 keypad(shared, scripted.platform(), &main);
  const QStringList keypadNames = check(keypad, QStringLiteral("Form4"));
  for (const char* name : {"Text_0", "Text_1", "Label1", "C_7"})
    EXPECT_TRUE(keypadNames.contains(QLatin1String(name))) << name;

  shared.kiroku = 1234;  // enters the empty list: the name box and its request show
  Form3 results(shared, scripted.platform(), dir.path(), &main);
  const QStringList resultsNames = check(results, QStringLiteral("Form3"));
  for (const char* name : {"Text1", "Command1", "Command2", "Label6"})
    EXPECT_TRUE(resultsNames.contains(QLatin1String(name))) << name;

  Form2 help(&main);
  const QStringList helpNames = check(help, QStringLiteral("Form2"));
  for (const char* name : {"Label3", "Command1"})
    EXPECT_TRUE(helpNames.contains(QLatin1String(name))) << name;
}

// Every box the program shows, over the window that shows it with the style it has
// there; the missing-face box has no window.
TEST_F(DarkTheme, MessageBoxesRead) {
  Form1 main(shared, scripted.platform(), dir.path());
  shared.sentaku = 1;
  Form4 keypad(shared, scripted.platform(), &main);
  Form3 results(shared, scripted.platform(), dir.path(), &main);
  const std::pair<QWidget*, int> owners[] = {{&main, kStyleQuestionOk},
                                             {&main, kStyleExclamationOk},
                                             {&keypad, kStyleQuestionOk},
                                             {&results, kStyleExclamationOk},
                                             {&results, kStyleOkCancelQuestionDefaultCancel},
                                             {nullptr, kStyleExclamationOk}};
  for (const auto& [owner, style] : owners) {
    const auto box =
        makeMessageBox(owner, QStringLiteral("座標が範囲外です。"), style, QStringLiteral("確認"));
    const QString name =
        (owner ? owner->objectName() : QStringLiteral("none")) + u'/' + QString::number(style);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    expectSystemButtonsFollowTheScheme(*box);
    EXPECT_TRUE(expectReadable(*box, name).contains(QStringLiteral("qt_msgbox_label")))
        << name.toStdString();
  }
}

}  // namespace
}  // namespace tavrelo::testing
