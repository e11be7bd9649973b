/*
 * Fills a Platform with Qt's clock, boxes and exit and a random generator. Message boxes and other
 * dialogs go through openModal, which returns at once; the caller's callback gets the answer when
 * the dialog finishes.
 */
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <memory>

#include "message_box.h"
#include "platform.h"
#include "random.h"

namespace tavrelo {

namespace {

// Modal to the whole program, as a dialog run in an event loop of its own is, without
// that loop: the caller's work goes on in `closed`.
void openModal(QDialog* dialog, std::function<void()> closed) {
  dialog->setWindowModality(Qt::ApplicationModal);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, closed = std::move(closed)] {
    // The callback runs first because it reads the result from the dialog. Deletion is deferred,
    // as this runs inside the dialog's own signal; the dialog must be on the heap.
    closed();
    dialog->deleteLater();
  });
  dialog->show();
}

void showMessageBox(QWidget* parent, const QString& text, int style, const QString& title,
                    BoxClosed closed) {
  QMessageBox* box = makeMessageBox(parent, text, style, title).release();
  openModal(box, [box, closed = std::move(closed)] {
    if (closed) closed(answerOf(*box));
  });
}

void showDialog(QDialog* dialog, DialogClosed closed) {
  openModal(dialog, [dialog, closed = std::move(closed)] {
    if (closed) closed(dialog->result());
  });
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text, int style,
                                            const QString& title) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(title);
  box->setText(text);
  // Style 0x121 gives 0x20 here, the question icon; its low digit 1 adds Cancel, and 0x100 makes
  // Cancel the default.
  switch (style & 0xF0) {
    case 16: box->setIcon(QMessageBox::Critical); break;
    case 32: box->setIcon(QMessageBox::Question); break;
    case 48: box->setIcon(QMessageBox::Warning); break;
    case 64: box->setIcon(QMessageBox::Information); break;
    default: break;
  }
  QPushButton* ok = box->addButton(QMessageBox::Ok);
  QPushButton* cancel = (style & 0x0F) == 1 ? box->addButton(QMessageBox::Cancel) : nullptr;
  box->setEscapeButton(cancel ? cancel : ok);
  box->setDefaultButton((style & 0x100) && cancel ? cancel : ok);
  return box;
}

// Anything but a clicked Cancel counts as OK, so a box without Cancel answers OK however it
// closes.
int answerOf(const QMessageBox& box) {
  const QAbstractButton* cancel = box.button(QMessageBox::Cancel);
  return cancel && box.clickedButton() == cancel ? kAnswerCancel : kAnswerOk;
}

Platform qtPlatform() {
  // Both lambdas share this one generator, so a new seed changes the draws that follow.
  auto random = std::make_shared<UnitRandom>(0);
  Platform p;
  p.timeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
  p.seedRandom = [random](double seed) {
    *random = UnitRandom(static_cast<std::uint64_t>(seed * 1000.0));
  };
  p.random = [random] { return (*random)(); };
  p.messageBox = showMessageBox;
  p.showModal = showDialog;
  p.endProgram = [] { QCoreApplication::exit(0); };
  return p;
}

}  // namespace tavrelo
