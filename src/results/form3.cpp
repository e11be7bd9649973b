#include "form3.h"

#include <QDir>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "designed_controls.h"
#include "name_entry.h"
#include "placement.h"
#include "ranking_merge.h"
#include "screen_reader_note.h"
#include "text.h"
#include "widgets.h"

namespace tavrelo {

namespace {

using namespace design;

constexpr Bgr kGround = kLightGreen;
constexpr double kWindowPoints = 9.0;  // the window's own font, used where none is designed
constexpr int kRowStep = 30;           // pixels between the rows created at loading
constexpr Twips kClient{1470, 1245, 4080, 5535};
// A save that waits longer than this for another copy's is told to a screen reader.
constexpr std::chrono::milliseconds kSaveWaitTold{400};

constexpr Control label(const char* name, const char* caption, Twips place, Bgr text, double points,
                        Align align = Align::Left) {
  return {name, Kind::Label, caption, place, kGround, text, points, align};
}

// In tab order, one designed control a row.
// clang-format off
constexpr Control kLabel1 = label("Label1", QT_TRANSLATE_NOOP("tavrelo::Form3", "成績一覧"), {120, 120, 1332, 372}, kRed, 16.5);
constexpr Control kKyub = label("kyub", "級", {1680, 120, 612, 372}, kBlack, 13.5, Align::Centre);
constexpr Control kJyun = label("jyun_0", "１", {240, 720, 372, 372}, kBlack, 13.5, Align::Centre);
constexpr Control kNamae = label("namae_0", "名前", {960, 720, 1692, 372}, kBlack, 13.5);
constexpr Control kJikan = label("jikan_0", " 0:00:00 ", {2760, 720, 1092, 372}, kBlack, 13.5, Align::Centre);
constexpr Control kLabel6 = label("Label6", "　１番です。名前を入力して下さい。", {120, 4680, 3852, 372}, kDarkTeal, 12);
constexpr Control kText1{"Text1", Kind::TextBox, "", {1560, 5040, 1572, 408}, kBoxBlue, kSystem, 13.5};
constexpr Control kCommand1{"Command1", Kind::Button, QT_TRANSLATE_NOOP("tavrelo::Form3", "戻る"), {3240, 5040, 732, 372}, kGround, kSystem, 10.5};
constexpr Control kCommand2 = button("Command2", QT_TRANSLATE_NOOP("tavrelo::Form3", "初期化"), {3240, 120, 732, 372});
constexpr Control kLabel3 = label("Label3", QT_TRANSLATE_NOOP("tavrelo::Form3", "あなたの記録"), {120, 3360, 1812, 372}, kBlue, 13.5);
constexpr Control kJyun1 = label("jyun1_0", "１", {2160, 3360, 372, 372}, kBlack, 13.5);
constexpr Control kJikan1 = label("jikan1_0", " 0:00:00", {2760, 3360, 1092, 372}, kBlack, 13.5, Align::Centre);
constexpr Control kLabel2 = label("Label2", QT_TRANSLATE_NOOP("tavrelo::Form3", "今回の記録"), {240, 3960, 972, 252}, kBlack, kWindowFont);
constexpr Control kJikan9 = label("jikan9", "0:00:00", {480, 4200, 1092, 372}, kBlack, 13.5, Align::Centre);
constexpr Control kJikuhh = label("jikuhh", kOneToEightCaptions.shown, {2280, 120, 852, 372}, kBlack, 13.5, Align::Centre);
// clang-format on
// Lines from (left, top) to (left + width, top).
constexpr Control kLines[] = {{"Line2", Kind::Line, "", {120, 3120, 3840, 0}, kSystem, kBlack},
                              {"Line1", Kind::Line, "", {120, 3240, 3840, 0}, kSystem, kBlack},
                              {"Line3", Kind::Line, "", {120, 4560, 3840, 0}, kSystem, kBlack}};

// Element k of a control array: a copy of element 0, kRowStep * k pixels lower.
QLabel* copyOf(const QLabel& element0, int k) {
  QLabel* copy = copyElement(element0, k);
  copy->move(copy->pos() + QPoint(0, kRowStep * k));
  copy->show();
  return copy;
}

// The program's end closes every window, and gives up when one stays open for its
// save; this notes that it was asked, so that it is asked again once the save is done.
class QuitWatch : public QObject {
 public:
  QuitWatch(bool& asked, QObject* parent) : QObject(parent), asked_(asked) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::Quit) asked_ = true;
    return false;
  }

 private:
  bool& asked_;
};

QString placeText(int place) { return QString::fromStdString(numberText(place)); }
QString timeQText(std::int32_t seconds) { return QString::fromStdString(timeText(seconds)); }

}  // namespace

Form3::Form3(Module1& shared, Platform& platform, const QString& directory, QWidget* parent)
    : QDialog(parent), shared_(shared), platform_(platform), file_(directory, shared.seiseki) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(tr("結果一覧"));
  setFont(gothicFont(kWindowPoints));
  designWindow(*this, kClient, kGround, kBlack);
  buildDesignedControls();

  // The level and the numbering change only through the main window's commands.
  Q_ASSERT(shared_.kyu >= 0 && shared_.kyu < kLevelCount);
  Q_ASSERT(shared_.jiku == kJikuOneToEight || shared_.numberedFromMinusFour());
  bumon_ = shared_.category();
  junban_ = kPlacesPerCategory * bumon_ + kPlacesPerCategory;
  openList();
  junni();
  showCaptions();
  createRows();
  nameForScreenReader();

  placeBeside(*this, parent, placeOf(kClient));
  (placed_ ? static_cast<QWidget*>(Text1_) : Command1_)->setFocus();
  tellNextLoadingReport();
}

void Form3::whenLoaded(std::function<void()> then) {
  if (loadingReports_.empty() && !reportOpen_)
    then();
  else
    loaded_ = std::move(then);
}

// One box after the other, as the loading met them.
void Form3::tellNextLoadingReport() {
  if (loadingReports_.empty()) {
    reportOpen_ = false;
    if (loaded_) std::exchange(loaded_, {})();
    return;
  }
  reportOpen_ = true;
  const QString text = loadingReports_.front();
  loadingReports_.erase(loadingReports_.begin());
  tellFileProblem(parentWidget(), text, [this] { tellNextLoadingReport(); });
}

void Form3::buildDesignedControls() {
  makeLabel(*this, kLabel1);
  kyub_ = makeLabel(*this, kKyub);
  jyun_[0] = makeLabel(*this, kJyun);
  namae_[0] = makeLabel(*this, kNamae);
  jikan_[0] = makeLabel(*this, kJikan);
  Label6_ = makeLabel(*this, kLabel6);

  Text1_ = makeTextBox(*this, kText1);
  takePrintableNamesOnly(*Text1_);
  Text1_->installEventFilter(this);
  qApp->installEventFilter(new QuitWatch(quitAsked_, this));
  connect(Text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!placed_) return;
    namae_[junban_ % kPlacesPerCategory]->setText(text);
    nameListRow(junban_ % kPlacesPerCategory);
  });

  Command1_ = makeButton(*this, kCommand1);
  connect(Command1_, &QPushButton::clicked, this, &Form3::modoru);
  Command2_ = makeButton(*this, kCommand2);
  connect(Command2_, &QPushButton::clicked, this, &Form3::shokikaClicked);

  makeLabel(*this, kLabel3);
  jyun1_[0] = makeLabel(*this, kJyun1);
  jikan1_[0] = makeLabel(*this, kJikan1);
  makeLabel(*this, kLabel2);
  jikan9_ = makeLabel(*this, kJikan9);
  jikuhh_ = makeLabel(*this, kJikuhh);
  for (const Control& line : kLines) makeLine(*this, line);

  // Only these three take the focus, in this order.
  setTabOrder(Text1_, Command1_);
  setTabOrder(Command1_, Command2_);
}

QString Form3::fileProblem(const QString& what, const QString& consequence) const {
  QString text =
      what + u'\n' + QDir::toNativeSeparators(file_.path()) + u'\n' + file_.errorString();
  if (!consequence.isEmpty()) text += u'\n' + consequence;
  return text;
}

void Form3::tellFileProblem(QWidget* parent, const QString& text, std::function<void()> then) {
  platform_.messageBox(parent, text, kStyleExclamationOk,
                       tr("成績一覧", "the title of the boxes about the ranking file"),
                       [then = std::move(then)](int) { then(); });
}

// Both at loading: the window is not shown yet, so the box belongs to the caller's window,
// and the window opens once it has closed.
void Form3::reportReadOnly() {
  loadingReports_.push_back(fileProblem(tr("成績一覧のファイルに書き込めませんでした。"),
                                        tr("今回の記録は保存できません。")));
}

void Form3::openList() {
  if (file_.yomikomi(list_)) return;
  loadingReports_.push_back(fileProblem(tr("成績一覧のファイルを開けませんでした。"),
                                        tr("今回は記録の保存も初期化もできません。")));
}

void Form3::junni() {
  const std::int16_t kiroku = shared_.kiroku;
  jikan9_->setText(timeQText(kiroku));
  placed_ = false;
  if (kiroku != 0) {
    mergeRunBest(shared_.kojin[bumon_], kiroku);
    const std::optional<int> k = listPlace(list_, bumon_, kiroku);
    // A file that could not be opened at all was reported already and asks for no name.
    if (k && file_.canStore()) {
      placeInList(list_, *k, kiroku);
      placed_ = true;
      junban_ = *k;
    } else if (k && file_.isReadOnly()) {
      reportReadOnly();
    }
  }
  Label6_->setVisible(placed_);
  Text1_->setVisible(placed_);
}

void Form3::showCaptions() {
  //: %1 is the place, a blank before its digit.
  Label6_->setText(
      tr("%1番です。名前を入力して下さい。").arg(placeText(junban_ % kPlacesPerCategory + 1)));
  kyub_->setText(QCoreApplication::translate(kLevelContext, kLevels[shared_.kyu].name));
  jikuhh_->setText(QString::fromUtf8(captionsOf(shared_.jiku).shown));
}

void Form3::createRows() {
  const int first = kPlacesPerCategory * bumon_;
  jyun_[0]->setText(placeText(1));
  namae_[0]->setText(list_.rnkname[first]);
  jikan_[0]->setText(timeQText(list_.rnkbyou[first]));
  for (int k = 1; k < kPlacesPerCategory; ++k) {
    jyun_[k] = copyOf(*jyun_[0], k);
    jyun_[k]->setText(placeText(k + 1));
    namae_[k] = copyOf(*namae_[0], k);
    namae_[k]->setText(list_.rnkname[first + k]);
    jikan_[k] = copyOf(*jikan_[0], k);
    jikan_[k]->setText(timeQText(list_.rnkbyou[first + k]));
  }
  const auto& best = shared_.kojin[bumon_];
  jikan1_[0]->setText(timeQText(best[0]));
  for (int k = 1; k < kRunBestPlaces; ++k) {
    jyun1_[k] = copyOf(*jyun1_[0], k);
    jyun1_[k]->setText(placeText(k + 1));
    jikan1_[k] = copyOf(*jikan1_[0], k);
    jikan1_[k]->setText(timeQText(best[k]));
  }
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
  // Each input method event replaces the whole composition.
  if (watched == Text1_ && event->type() == QEvent::InputMethod)
    composing_ = static_cast<QInputMethodEvent*>(event)->preeditString();
  if (watched == Text1_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      modoru();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Form3::reject() { modoru(); }

void Form3::modoru() {
  if (left_) return;
  left_ = true;
  // A file open for reading alone, or not open at all, takes nothing; the player was
  // told at loading.
  if (shared_.kiroku == 0 || !file_.canStore()) return leave();
  std::optional<RankingFile::NewEntry> entry;
  if (placed_) {
    commitComposition();
    entry = RankingFile::NewEntry{bumon_, shared_.kiroku, Text1_->text()};
  }
  // The file as it is now takes the new entry: what another copy of the game saved
  // while this window was open stays.
  tellWhenSaveWaits();
  file_.store(entry, [this](RankingFile::Stored stored) {
    switch (stored) {
      case RankingFile::Stored::Saved: break;
      case RankingFile::Stored::PushedOut: reportPushedOut(); return;
      case RankingFile::Stored::Failed: reportSaveFailure(); return;
    }
    leaveAfterSaving();
  });
}

// Closing from the frame or from the keyboard leaves the focus in the entry, so the
// input method is asked to commit there; a composition it did not hand over (none runs,
// or it cannot commit) is committed here, as it would have been.
void Form3::commitComposition() {
  const bool focused = QGuiApplication::focusObject() == Text1_;
  if (focused) QGuiApplication::inputMethod()->commit();
  if (composing_.isEmpty()) return;
  QInputMethodEvent commit;
  commit.setCommitString(composing_);
  QCoreApplication::sendEvent(Text1_, &commit);
  if (focused) QGuiApplication::inputMethod()->reset();
}

void Form3::shokikaClicked() {
  if (left_) return;
  platform_.messageBox(this, tr("成績一覧の名前と時間を消去しますか？"),
                       kStyleOkCancelQuestionDefaultCancel, tr("確認"), [this](int answer) {
                         // Cancel keeps the window as it is, so the new time can still be
                         // stored with 戻る.
                         if (answer != kAnswerOk || left_) return;
                         left_ = true;
                         tellWhenSaveWaits();
                         file_.shokika([this](bool blanked) {
                           if (blanked)
                             leaveAfterSaving();
                           else
                             reportSaveFailure();
                         });
                       });
}

// The window stays as it is while the save waits for another copy's; one that does not
// end soon is told, as nothing on the screen changes.
void Form3::tellWhenSaveWaits() {
  QTimer::singleShot(kSaveWaitTold, this, [this] {
    if (file_.saving())
      noteForScreenReader(tr("ほかに起動しているゲームの保存が終わるのを待っています。"));
  });
}

void Form3::leave() {
  shared_.kiroku = 0;
  file_.close();
  QDialog::done(QDialog::Accepted);
}

void Form3::leaveAfterSaving() {
  leave();
  if (quitAsked_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void Form3::reportSaveFailure() {
  tellFileProblem(this, fileProblem(tr("成績一覧を保存できませんでした。"), QString()),
                  [this] { leaveAfterSaving(); });
}

void Form3::reportPushedOut() {
  tellFileProblem(this,
                  tr("ほかに起動しているゲームで先に保存された記録が５位までを占めたため、"
                     "今回の記録は成績一覧に入りませんでした。"),
                  [this] { leaveAfterSaving(); });
}

}  // namespace tavrelo
