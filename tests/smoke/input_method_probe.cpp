// The results window for a new best time, shown ROUNDS times, then the keypad, each a
// real window, as the input method test drives them. Round i stores in DIRECTORY/i.
// Whenever what a box shows changes, a line "BOX shows [TEXT] composing [COMPOSITION]"
// goes to stderr (its text, and what the input method composes there), so that the test
// waits for what the player would see before it closes the window.
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "form3.h"
#include "form4.h"
#include "game_state.h"
#include "platform.h"

namespace {

class ShownText : public QObject {
 public:
  explicit ShownText(QLineEdit& box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
    connect(&box, &QLineEdit::textChanged, this, &ShownText::later);
  }

 protected:
  // Watching only: the window's own filters still get every event.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::InputMethod) {
      composing_ = static_cast<QInputMethodEvent*>(event)->preeditString();
      later();
    }
    return false;
  }

 private:
  // After the box has taken the event.
  void later() { QTimer::singleShot(0, this, &ShownText::report); }
  void report() {
    const QString shown = QStringLiteral("[%1] composing [%2]").arg(box_.text(), composing_);
    if (shown == reported_) return;
    reported_ = shown;
    std::fprintf(stderr, "%s shows %s\n", qPrintable(box_.objectName()),
                 shown.toUtf8().constData());
  }

  QLineEdit& box_;
  QString composing_, reported_;
};

void watch(QDialog& window, const char* box) {
  new ShownText(*window.findChild<QLineEdit*>(QLatin1String(box)));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc == 3 ? QByteArray(argv[2]).toInt() : 0;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: %s DIRECTORY ROUNDS\n", argv[0]);
    return 2;
  }
  const QDir directory(QString::fromLocal8Bit(argv[1]));
  tavrelo::Module1 shared;
  tavrelo::Platform platform = tavrelo::qtPlatform();
  // Each window opens as the one before it closes; the probe ends after the keypad.
  QApplication::setQuitOnLastWindowClosed(false);
  const auto keypad = [&] {
    shared.sentaku = 1;
    auto* form = new tavrelo::Form4(shared, platform, nullptr);
    watch(*form, "Text_0");
    platform.showModal(form, [](int) {
      std::fprintf(stderr, "keypad closed\n");
      QCoreApplication::quit();
    });
  };
  std::function<void(int)> round = [&](int i) {
    if (i == rounds) {
      keypad();
      return;
    }
    const QString name = QString::number(i);
    directory.mkpath(name);
    shared.kiroku = 187;
    auto* results = new tavrelo::Form3(shared, platform, directory.filePath(name), nullptr);
    watch(*results, "Text1");
    platform.showModal(results, [&round, i](int) {
      std::fprintf(stderr, "round %d closed\n", i);
      round(i + 1);
    });
  };
  round(0);
  return QApplication::exec();
}
