// The toolkit's floor for the start-up measurement: a Qt main window of the game's outer
// shape, a menu bar with the game's five menu titles over a 447 × 351 green client
// area, and nothing else. With --plain: the 447 × 351 green area alone, no menu bar.
#include <QApplication>
#include <QColor>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstring>
#include <memory>

namespace {

QWidget* greenGround() {
  auto* ground = new QWidget;
  ground->setFixedSize(447, 351);
  QPalette palette = ground->palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 0));
  ground->setPalette(palette);
  ground->setAutoFillBackground(true);
  return ground;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--plain") == 0) {
    const std::unique_ptr<QWidget> ground(greenGround());
    ground->setWindowTitle(QStringLiteral("bare window"));
    ground->show();
    return QApplication::exec();
  }
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare window"));
  for (const char* title : {"ゲーム", "レベル", "軸", "評価", "ヘルプ"}) {
    window.menuBar()->addMenu(QString::fromUtf8(title));
  }
  window.setCentralWidget(greenGround());
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.show();
  return QApplication::exec();
}
