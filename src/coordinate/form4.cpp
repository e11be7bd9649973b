#include "form4.h"

#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <cmath>
#include <utility>

#include "accessible_interface.h"
#include "board.h"
#include "designed_controls.h"
#include "placement.h"
#include "screen_reader_note.h"
#include "text.h"

namespace tavrelo {

namespace {

using namespace design;

constexpr Twips kClient{0, 0, 5565, 1530};
// The designed left of the client area; only the top edge is set against the main window.
constexpr double kLeft = 1710;

constexpr int kMinusKey = 10;
constexpr int kPlusKey = 11;
constexpr int kClearKey = 12;
constexpr int kNextKey = 13;

// The keypad, laid out like a calculator's: 7-8-9 on top, 0 - + at the bottom, and the
// wide keys in a column on its right; index i is the button C(i). The keys use the
// system's face and size.
struct Key {
  int index;
  Control design;
};
constexpr Key kKeys[Form4::kKeyCount] = {
    {7, button("C_7", "7", {3000, 120, 492, 252})},
    {8, button("C_8", "8", {3600, 120, 492, 252})},
    {9, button("C_9", "9", {4200, 120, 492, 252})},
    {4, button("C_4", "4", {3000, 480, 492, 252})},
    {5, button("C_5", "5", {3600, 480, 492, 252})},
    {6, button("C_6", "6", {4200, 480, 492, 252})},
    {1, button("C_1", "1", {3000, 840, 492, 252})},
    {2, button("C_2", "2", {3600, 840, 492, 252})},
    {3, button("C_3", "3", {4200, 840, 492, 252})},
    {0, button("C_0", "0", {3000, 1200, 492, 252})},
    {kMinusKey, button("C_10", "-", {3600, 1200, 492, 252})},
    {kPlusKey, button("C_11", "+", {4200, 1200, 492, 252})},
    {kClearKey, button("C_12", QT_TRANSLATE_NOOP("tavrelo::Form4", "消去"), {4800, 120, 612, 372})},
    {kNextKey, button("C_13", QT_TRANSLATE_NOOP("tavrelo::Form4", "次へ"), {4800, 600, 612, 372})},
};
constexpr Control kOwari =
    button("owari", QT_TRANSLATE_NOOP("tavrelo::Form4", "終了"), {4800, 1080, 612, 372});
constexpr int kKeyTabOrder[Form4::kKeyCount] = {0, 1, 4, 7, 8, 5, 2, 9, 6, 3, 10, 11, 12, 13};

// The prompt texts are set at load.
constexpr Control kLabels[] = {
    {"Label1", Kind::Label, "Ａの座標を入力しなさい。", {120, 120, 2772, 252}, kNavy, kYellow, 12},
    {"Label2", Kind::Label, "Ａ（", {360, 720, 372, 252}, kNavy, kYellow, 12},
    {"Label3", Kind::Label, "，", {1440, 720, 132, 252}, kNavy, kYellow, 12},
    {"Label4", Kind::Label, "）", {2400, 720, 132, 252}, kNavy, kYellow, 12},
};
constexpr Control kTexts[2] = {
    {"Text_0", Kind::TextBox, "", {720, 600, 612, 408}, kBoxBlue, kSystem, 13.5},
    {"Text_1", Kind::TextBox, "", {1680, 600, 612, 408}, kBoxBlue, kSystem, 13.5},
};

// Strictly between the shown numbers of the border lines 0 and 9: a field coordinate.
bool inRange(double value, int jiku) {
  return value > toShown(0, jiku) && value < toShown(kBoardSize - 1, jiku);
}

bool fitsInt16(double rounded) { return rounded >= -32768 && rounded <= 32767; }

double valueOf(const QLineEdit& box) { return readNumber(box.text().toStdString()); }

QChar halfWidth(QChar c) {
  switch (c.unicode()) {
    case u'\u3000': return u' ';  // the ideographic blank
    case u'\uFF0B': return u'+';
    case u'\uFF0D': return u'-';
    case u'\uFF0E': return u'.';
    default: return c >= u'\uFF10' && c <= u'\uFF19' ? QChar(c.unicode() - 0xFF10 + u'0') : c;
  }
}

// Full-width digits, signs, point and blank, as pasted from a Japanese text or handed
// over by an input method, become the half-width ones the keys write, so the box reads
// as the number it shows.
class HalfWidth : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (QChar& c : input) c = halfWidth(c);
    return Acceptable;
  }
};

// Enter in a box must not press the next key in the tab order.
QPushButton* makeKey(QWidget& dialog, const Control& design) {
  QPushButton* key = makeButton(dialog, design);
  key->setAutoDefault(false);
  return key;
}

}  // namespace

Form4::Form4(Module1& shared, Platform& platform, QWidget* mainWindow)
    : QDialog(mainWindow), shared_(shared), platform_(platform) {
  buildControls();
  orderTabs();
  load(mainWindow);
}

void Form4::buildControls() {
  setObjectName(QStringLiteral("Form4"));
  designWindow(*this, kClient, kNavy, kYellow);

  for (const Control& design : kLabels) makeLabel(*this, design);
  label1_ = findChild<QLabel*>(QStringLiteral("Label1"));
  label2_ = findChild<QLabel*>(QStringLiteral("Label2"));
  auto* halfWidth = new HalfWidth(this);
  for (int i = 0; i < 2; ++i) {
    text_[i] = makeTextBox(*this, kTexts[i]);
    text_[i]->setValidator(halfWidth);
    text_[i]->installEventFilter(this);
  }

  for (const Key& key : kKeys) {
    c_[key.index] = makeKey(*this, key.design);
    c_[key.index]->installEventFilter(this);
    connect(c_[key.index], &QPushButton::clicked, this,
            [this, index = key.index] { clickC(index); });
  }
  owari_ = makeKey(*this, kOwari);
  connect(owari_, &QPushButton::clicked, this, &Form4::clickOwari);
}

// The keyboard types straight into the boxes, as into the number fields of Japanese
// desktops: the input method is told they take none. In kana mode it would make "１",
// "ー" and "。" of 1, - and ., and hold them until committed.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
    mousePressed_ = event->type() == QEvent::MouseButtonPress;
  if (event->type() != QEvent::InputMethodQuery || (watched != text_[0] && watched != text_[1]))
    return QDialog::eventFilter(watched, event);
  auto* query = static_cast<QInputMethodQueryEvent*>(event);
  watched->event(query);
  if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, false);
  return true;
}

// The keys and the boxes leave Enter to the dialog.
void Form4::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!event->isAutoRepeat()) owari_->click();
}

void Form4::orderTabs() {
  QWidget* previous = text_[1];
  QWidget::setTabOrder(text_[0], text_[1]);
  for (int index : kKeyTabOrder) {
    QWidget::setTabOrder(previous, c_[index]);
    previous = c_[index];
  }
  QWidget::setTabOrder(previous, owari_);
}

void Form4::load(QWidget* mainWindow) {
  setWindowTitle(tr("座標入力"));
  if (mainWindow) placeBelow(*this, *mainWindow, static_cast<int>(std::lround(pixels(kLeft))));
  // Only a press on the selected person's own cell opens the keypad.
  Q_ASSERT(isPerson(shared_.sentaku));
  const QString name = QString::fromUtf8(moji[shared_.sentaku].data());
  label1_->setText(tr("%1の座標を入力しなさい。").arg(name));
  label2_->setText(name + QStringLiteral("（"));
  // A screen reader reads the prompt as the dialog's description when it opens, and
  // names each box after the person and its axis. The label itself is left out: Orca
  // reads a dialog's labels of three words or more, an English prompt, a second time.
  setAccessibleDescription(label1_->text());
  leaveOutOfReading(*label1_);
  text_[0]->setAccessibleName(tr("%1 の x 座標").arg(name));
  text_[1]->setAccessibleName(tr("%1 の y 座標").arg(name));
  text_[0]->clear();
  text_[1]->clear();
  genzai_ = 0;
  text_[0]->setFocus();
}

void Form4::clickC(int index) {
  if (index != kNextKey && !mousePressed_) sayValue();  // once the box has its new text
  QLineEdit& box = *text_[genzai_];
  switch (index) {
    case kMinusKey: box.setText(QStringLiteral("-")); return;
    case kPlusKey: box.setText(QStringLiteral("+")); return;
    case kClearKey: box.clear(); return;
    case kNextKey:
      if (!inRange(valueOf(box), shared_.jiku)) {
        refuse(genzai_);
        return;
      }
      genzai_ = static_cast<std::int16_t>(1 - genzai_);
      text_[genzai_]->setFocus();
      return;
    default: {
      // The digit goes after a blank, which reading ignores: the digit is appended.
      const double value = readNumber(box.text().toStdString() + " " + std::to_string(index));
      // Past the largest real value there is no number to write; the box keeps its text.
      if (std::isfinite(value)) box.setText(QString::fromStdString(decimalText(value)));
      return;
    }
  }
}

void Form4::clickOwari() {
  if (!inRange(valueOf(*text_[genzai_]), shared_.jiku)) {
    refuse(genzai_);
    return;
  }
  const double x = roundHalfEven(valueOf(*text_[0]));
  const double y = roundHalfEven(valueOf(*text_[1]));
  // The other box is not range-checked, but a value that does not fit the 16-bit pair
  // cannot be handed on: it is refused like a range error, and the keypad moves to it.
  const int other = 1 - genzai_;
  if (!fitsInt16(other == 0 ? x : y)) {
    refuse(other, [this, other] {
      genzai_ = static_cast<std::int16_t>(other);
      text_[other]->setFocus();
    });
    return;
  }
  shared_.nyuryokux = static_cast<std::int16_t>(x);
  shared_.nyuryokuy = static_cast<std::int16_t>(y);
  accept();
}

// After the click has been handled; 次へ moves the focus to the box, which is read then.
void Form4::sayValue() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        const QLineEdit& box = *text_[genzai_];
        noteForScreenReader(box.accessibleName() + u' ' +
                            (box.text().isEmpty() ? tr("空") : box.text()));
      },
      Qt::QueuedConnection);
}

void Form4::refuse(int box, std::function<void()> then) {
  platform_.messageBox(this, tr("数が，範囲外です。"), kStyleQuestionOk, tr("入力エラー"),
                       [this, box, then = std::move(then)](int) {
                         text_[box]->clear();
                         if (then) then();
                       });
}

}  // namespace tavrelo
