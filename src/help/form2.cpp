#include "form2.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "accessible_interface.h"
#include "designed_controls.h"
#include "placement.h"
#include "text_layout.h"
#include "widgets.h"

namespace tavrelo {

namespace {

using namespace design;

constexpr Twips kClient{2100, 1470, 5085, 6165};
constexpr double kDesignedPoints = 9;
constexpr double kSmallestPoints = 6;

constexpr Control label(const char* name, Twips place, double points, const char* text) {
  return {name,    Kind::Label, text,        place,     kNavy,
          kYellow, points,      Align::Left, Line::Top, Fit::Wrap};
}

// The texts character for character: half-width and full-width characters, the leading
// blanks and the one half-width bracket are as written.
constexpr Control kLabels[] = {
    label("Label1", {0, 0, 3132, 492}, 22.5, QT_TRANSLATE_NOOP("tavrelo::Form2", "ポルテカ1b")),
    label("Label2", {3240, 120, 1812, 372}, 13.5,
          QT_TRANSLATE_NOOP("tavrelo::Form2", "ゲームの説明")),
    label("Label3", {240, 480, 4692, 1092}, kWindowFont,
          QT_TRANSLATE_NOOP("tavrelo::Form2",
                            "  水色の８×８ますの鏡の国です。その中にＡさんからＥさんの５人と両"
                            "面鏡が数枚置いてあります。紫色のところには，そこからのぞくと見える人"
                            "が書いてあります。これをヒントに，どこにＡからＥがあるか当てるパズル"
                            "です。(初級は両面鏡３枚，中級８枚，上級１３枚です。）")),
    label("Label4", {240, 1560, 4692, 2052}, kWindowFont,
          QT_TRANSLATE_NOOP("tavrelo::Form2",
                            "　「開始」をクリックすると，ゲームが始まります。ＡからＥを置いていき"
                            "ます。ＡからＥは，右のボタンで切り替えます。Aを置くとき，もう１度Ａ"
                            "の場所をクリックすると，座標入力画面になります。座標を入れて「終了」"
                            "をクリックすると元の画面に戻ります。また，座標を「１～８」と「－４か"
                            "ら３」とに切り替えることができます。ＡからＥ全て置き，座標を入れたら"
                            "「評価」をクリックします。正解か間違いかが表示されます。正解のときは"
                            "次に成績「一覧｣が表示され，いい成績だと名前が入力できます。「作成」"
                            "をクリックすると問題が作れます。ＡからＥと両面鏡を置きます。級は鏡の"
                            "枚数で決められます。なお，メニューでも操作ができます。")),
    label("Label5", {240, 3600, 4692, 1212}, kWindowFont,
          QT_TRANSLATE_NOOP("tavrelo::Form2",
                            "　評価の仕方は，座標チェックと位置チェックがあります。座標チェックは"
                            "，置いた位置と入力した座標が正しいか調べます。位置チェックは，紫色の"
                            "ところからのぞいて見える見え方が，問題と同じかどうか調べます。両方正"
                            "解でクリアです。違っていたら，違う座標の個数や違っている場所の個数が"
                            "表示されます。")),
    label("Label6", {240, 4800, 4692, 852}, kWindowFont,
          QT_TRANSLATE_NOOP("tavrelo::Form2",
                            "　操作方法・・・ＡからＥは，左クリックで置き，移動したいときは，移動"
                            "したいところで左クリックする。ＡからＥの切り替えは，右のボタンで。　"
                            "　鏡は，左クリックで表示，右クリックで消去。鏡の向きの切り替えは右下"
                            "のボタンで。")),
};

constexpr Control kBack =
    button("Command1", QT_TRANSLATE_NOOP("tavrelo::Form2", "戻る"), {3840, 5520, 972, 372}, 12);

// Laid out as the labels lay it out, on the same line box with every face.
bool fits(const QFont& font, const Control& design) {
  const QRect box = placeOf(design.place);
  const QString text = QCoreApplication::translate("tavrelo::Form2", design.caption);
  return wrappedHeight(font, text, box.width()) <= box.height();
}

}  // namespace

// No parent and no transient parent: a window manager keeps a window with either above
// its main window, over 評価, 一覧 and 終了.
Form2::Form2(QWidget* mainWindow) : QWidget(nullptr, Qt::Window), mainWindow_(mainWindow) {
  // A screen reader is to find a window with its caption, not a plain panel, and to say
  // what it is, as it says of a dialog: the headings it shows.
  setAccessibleInterface(*this,
                         [](QWidget& w) { return new QAccessibleWidget(&w, QAccessible::Dialog); });
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(tr("ポルテカ2"));
  buildControls();
  // Opening, it reads its whole text and then how to play by keys, as its description:
  // Orca would read the labels themselves only where their text has blanks between
  // words, that is in English and not in Japanese, and then twice.
  QStringList reading;
  for (const Control& design : kLabels) {
    reading << tr(design.caption).trimmed();
    leaveOutOfReading(*findChild<QWidget*>(QLatin1String(design.name)));
  }
  reading << tr(
      "キー操作: Tab で盤へ。矢印で移動，Space か Enter で置く，もう一度で座標入力，"
      "Enter で入力終了。A から E で人を選び，T で経過時間，縁のますで Space を押すと"
      "その辺の見え方を読みます。F10 でメニュー，Escape で閉じます。");
  setAccessibleDescription(reading.join(u' '));
}

QFont Form2::defaultFont() {
  for (double points = kDesignedPoints; points > kSmallestPoints; points -= 0.5) {
    const QFont font = gothicFont(points);
    bool all = true;
    for (const Control& design : kLabels)
      if (design.points == kWindowFont) all = all && fits(font, design);
    if (all) return font;
  }
  return gothicFont(kSmallestPoints);
}

void Form2::open() {
  if (!isVisible()) placeBesideMainWindow();
  show();
  raise();
  activateWindow();
}

void Form2::placeBesideMainWindow() { placeBeside(*this, mainWindow_, placeOf(kClient)); }

void Form2::buildControls() {
  placeBesideMainWindow();
  designWindow(*this, kClient, kNavy, kYellow);
  setFont(defaultFont());
  for (const Control& design : kLabels) makeLabel(*this, design);

  QPushButton* back = makeButton(*this, kBack);
  // Enter presses the focused button, as Space does.
  back->setAutoDefault(true);
  // Closing without WA_DeleteOnClose only hides the window, as its close box does.
  connect(back, &QPushButton::clicked, this, &QWidget::close);
  // Escape leaves it as 戻る does, as it leaves every other window of the game.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, back, &QPushButton::click);
}

}  // namespace tavrelo
