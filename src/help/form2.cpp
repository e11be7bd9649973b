#include "form2.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "widgets.h"

namespace tavrelo {

namespace {

constexpr std::uint32_t kNavy = 0x00800000;
constexpr std::uint32_t kYellow = 0x0000FFFF;
constexpr double kDefaultFont = 0;  // the label takes the window's font
constexpr double kDesignedPoints = 9;
constexpr double kSmallestPoints = 6;

struct LabelDesign {
  const char* name;
  struct {
    double left, top, width, height;
  } place;
  double points;
  const char* text;
};

// The texts character for character: half-width and full-width characters, the leading
// blanks and the one half-width bracket are as written.
const LabelDesign kLabels[] = {
    {"Label1", {0, 0, 3132, 492}, 22.5,
     "ポルテカ1b"},
    {"Label2", {3240, 120, 1812, 372}, 13.5,
     "ゲームの説明"},
    {"Label3", {240, 480, 4692, 1092}, kDefaultFont,
     "  水色の８×８ますの鏡の国です。その中にＡさんからＥさんの５人と両"
     "面鏡が数枚置いてあります。紫色のところには，そこからのぞくと見える人"
     "が書いてあります。これをヒントに，どこにＡからＥがあるか当てるパズル"
     "です。(初級は両面鏡３枚，中級８枚，上級１３枚です。）"},
    {"Label4", {240, 1560, 4692, 2052}, kDefaultFont,
     "　「開始」をクリックすると，ゲームが始まります。ＡからＥを置いていき"
     "ます。ＡからＥは，右のボタンで切り替えます。Aを置くとき，もう１度Ａ"
     "の場所をクリックすると，座標入力画面になります。座標を入れて「終了」"
     "をクリックすると元の画面に戻ります。また，座標を「１～８」と「－４か"
     "ら３」とに切り替えることができます。ＡからＥ全て置き，座標を入れたら"
     "「評価」をクリックします。正解か間違いかが表示されます。正解のときは"
     "次に成績「一覧｣が表示され，いい成績だと名前が入力できます。「作成」"
     "をクリックすると問題が作れます。ＡからＥと両面鏡を置きます。級は鏡の"
     "枚数で決められます。なお，メニューでも操作ができます。"},
    {"Label5", {240, 3600, 4692, 1212}, kDefaultFont,
     "　評価の仕方は，座標チェックと位置チェックがあります。座標チェックは"
     "，置いた位置と入力した座標が正しいか調べます。位置チェックは，紫色の"
     "ところからのぞいて見える見え方が，問題と同じかどうか調べます。両方正"
     "解でクリアです。違っていたら，違う座標の個数や違っている場所の個数が"
     "表示されます。"},
    {"Label6", {240, 4800, 4692, 852}, kDefaultFont,
     "　操作方法・・・ＡからＥは，左クリックで置き，移動したいときは，移動"
     "したいところで左クリックする。ＡからＥの切り替えは，右のボタンで。　"
     "　鏡は，左クリックで表示，右クリックで消去。鏡の向きの切り替えは右下"
     "のボタンで。"},
};

QRect rectOf(const LabelDesign& design) {
  return twipsRect(design.place.left, design.place.top, design.place.width, design.place.height);
}

bool fits(const QFont& font, const LabelDesign& design) {
  const QRect box = rectOf(design);
  const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), 1 << 16), Qt::TextWordWrap,
                                                       QString::fromUtf8(design.text));
  return needed.height() <= box.height();
}

}  // namespace

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("ポルテカ2"));
  buildControls();
}

QFont Form2::defaultFont() {
  for (double points = kDesignedPoints; points > kSmallestPoints; points -= 0.5) {
    const QFont font = gothicFont(points);
    bool all = true;
    for (const LabelDesign& design : kLabels)
      if (design.points == kDefaultFont) all = all && fits(font, design);
    if (all) return font;
  }
  return gothicFont(kSmallestPoints);
}

void Form2::buildControls() {
  const QRect client = twipsRect(2100, 1470, 5085, 6165);
  move(client.topLeft());
  setFixedSize(client.size());
  setColours(*this, kNavy, kYellow);
  setFont(defaultFont());

  for (const LabelDesign& design : kLabels) {
    auto* label = new QLabel(QString::fromUtf8(design.text), this);
    label->setObjectName(QString::fromUtf8(design.name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    setColours(*label, kNavy, kYellow);
    if (design.points != kDefaultFont) label->setFont(gothicFont(design.points));
    label->setGeometry(rectOf(design));
  }

  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("Command1"));
  back->setFont(gothicFont(12));
  back->setGeometry(twipsRect(3840, 5520, 972, 372));
  // Enter presses the focused button, as Space does.
  back->setAutoDefault(true);
  // Closing without WA_DeleteOnClose only hides the window, and unlike hide() it lets
  // the program end when this was its last visible window.
  connect(back, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace tavrelo
