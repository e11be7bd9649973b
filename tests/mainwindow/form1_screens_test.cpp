// The main window's client area, pixel for pixel, through one scripted game: start, a
// placement, a move, typed rows, an evaluation, a change of numbering, creation with
// mirrors, the hand-over and the keyboard cursor. Each picture is compared with the one
// stored for the face the test runs with (its fontconfig shows that face alone).
//
// TAVRELO_STORED_SCREENS names the directory of the stored pictures. With
// TAVRELO_WRITE_SCREENS set, the pictures are written there instead of compared: that is
// how the stored ones were made, from the window before it was rebuilt.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include "board_driver.h"

namespace tavrelo::testing {
namespace {

class ScreensTest : public Form1Test {
 public:
  ScreensTest() {
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // The client area now against the stored picture `name`.png.
  void expectScreen(const char* name) {
    SCOPED_TRACE(name);
    const QImage now =
        form->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString file = QString::fromLatin1(name) + QStringLiteral(".png");
    if (const QByteArray out = qgetenv("TAVRELO_WRITE_SCREENS"); !out.isEmpty()) {
      QDir().mkpath(QString::fromLocal8Bit(out));
      ASSERT_TRUE(now.save(QDir(QString::fromLocal8Bit(out)).filePath(file)));
      return;
    }
    QImage stored(QDir(qEnvironmentVariable("TAVRELO_STORED_SCREENS")).filePath(file));
    ASSERT_FALSE(stored.isNull()) << "no stored picture " << file.toStdString();
    stored = stored.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(now.size(), stored.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x)
        if (now.pixel(x, y) != stored.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    if (differing > 0) {
      const QString saved = QDir::current().filePath(QStringLiteral("differs-") + file);
      now.save(saved);
      ADD_FAILURE() << differing << " pixels differ, the first at " << first.x() << ", "
                    << first.y() << "; this window: " << saved.toStdString();
    }
  }
};

// Ａ on (1, 5), Ｂ on (4, 8), mirrors on (3, 6), (2, 3) and (4, 1).
TEST_F(ScreensTest, OneGameLooksAsItDidBefore) {
  scriptBoard(scripted, kPlayBoard);
  button("kaisi")->click();
  scripted.now = 83;
  fireTimer();
  expectScreen("01-start");

  chooseTool(*this, 2);
  pressCell(*this, 5, 5);
  expectScreen("02-placement");

  pressCell(*this, 6, 2);
  expectScreen("03-move");

  ModalLog log;
  answerKeypads(*this, log, [this] {
    return shared.sentaku == 2 ? std::pair{6, 2} : std::pair{1, 5};
  });
  pressCell(*this, 6, 2);
  chooseTool(*this, 1);
  pressCell(*this, 1, 5);
  pressCell(*this, 1, 5);
  expectScreen("04-rows");

  // A wrong answer: the player's own trace stays off the border.
  button("hyouka")->click();
  ASSERT_FALSE(scripted.boxes.empty());
  expectScreen("05-evaluated");

  scriptBoard(scripted, kPlayBoard);
  button("jikuh")->click();
  answerKeypads(*this, log, [] { return std::pair{-4, 3}; });
  chooseTool(*this, 4);
  pressCell(*this, 6, 4);
  pressCell(*this, 6, 4);
  expectScreen("06-numbering");

  scripted.onModal = nullptr;
  button("sakusei")->click();
  const BoardRows layout = {
      "..A.....",   //
      "......\\.",  //
      "....B...",   //
      ".C......",   //
      "...../..",   //
      "..\\...D.",  //
      "E.......",   //
      "......./",   //
  };
  for (const Cell& c : readingOrder())
    if (const int tool = boardFromRows(layout)[c.x][c.y]; tool != kEmpty) {
      chooseTool(*this, tool);
      pressCell(*this, c.x, c.y);
    }
  expectScreen("07-creation");

  chooseTool(*this, kFinishTool);
  ASSERT_EQ(form->state().sakuseichu, 0);
  expectScreen("08-handover");

  // Tab to the board, then two steps: the cursor's outline on (2, 2).
  for (int i = 0; i < 40 && QApplication::focusWidget() != button(element("kigou", 4)); ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  expectScreen("09-cursor");
}

}  // namespace
}  // namespace tavrelo::testing
