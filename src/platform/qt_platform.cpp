#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <memory>

#include "platform.h"
#include "random.h"

namespace tavrelo {

namespace {

// Style = icon (16 critical, 32 question, 48 exclamation, 64 information)
//       + buttons (0 OK, 1 OK and Cancel) + 256 when the second button is the default.
int showMessageBox(QWidget* parent, const QString& text, int style, const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setText(text);
  switch (style & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QPushButton* cancel = nullptr;
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  if ((style & 0x0F) == 1) {
    cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
  } else {
    box.setEscapeButton(ok);
  }
  box.setDefaultButton((style & 0x100) && cancel ? cancel : ok);
  box.exec();
  return box.clickedButton() == cancel && cancel ? kAnswerCancel : kAnswerOk;
}

}  // namespace

Platform qtPlatform() {
  auto random = std::make_shared<UnitRandom>(0);
  Platform p;
  p.timeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
  p.seedRandom = [random](double seed) {
    *random = UnitRandom(static_cast<std::uint64_t>(seed * 1000.0));
  };
  p.random = [random] { return (*random)(); };
  p.messageBox = showMessageBox;
  p.showModal = [](QDialog& dialog) { dialog.exec(); };
  return p;
}

}  // namespace tavrelo
