#include "form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "board_view.h"
#include "designed_controls.h"
#include "form2.h"
#include "menu_shortcut.h"

namespace tavrelo {

namespace {

// The level menu's items by object name, one a level.
constexpr std::array<const char*, kLevelCount> kLevelItems{"m2a", "m2b", "m2c"};

}  // namespace

Form1::Form1(Module1& shared, Platform& platform, const QString& rankingDirectory, QWidget* parent)
    : QMainWindow(parent),
      shared_(shared),
      platform_(platform),
      rankingDirectory_(rankingDirectory) {
  setObjectName(QStringLiteral("Form1"));
  // The window never changes its size, so its frame offers no maximise button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  createDesignedControls();
  createMenus();
  load();
  connectCommands();
}

Form1::~Form1() { delete help_.data(); }

void Form1::createDesignedControls() {
  // The client area is the central widget; every place is relative to it, and the
  // window never grows or shrinks, so nothing is laid out again.
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  designWindow(*client_, design::kForm1Client, design::kGreen, design::kWhite);
  setCentralWidget(client_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Creation order is the designed stacking order.
  kaisi = makeButton(*client_, design::kaisi);
  jikuh = makeButton(*client_, design::jikuh);
  hyouka = makeButton(*client_, design::hyouka);
  itiran = makeButton(*client_, design::itiran);
  owari = makeButton(*client_, design::owari);
  jikan = makeLabel(*client_, design::jikan);
  sakusei = makeButton(*client_, design::sakusei);
  Label1 = makeLabel(*client_, design::Label1);
  Label2 = makeLabel(*client_, design::Label2);
  kigou[0] = makeButton(*client_, design::kigou);
  tsu[0] = makeLabel(*client_, design::tsu);
  ysu[0] = makeLabel(*client_, design::ysu);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
}

// Where a menu item shares its words with a button or a box title, it is told apart for
// a translation that words it otherwise. The numberings read alike in every language.
void Form1::createMenus() {
  QMenu& game = *addMenu("menu1", tr("ゲーム"));
  m1a = addItem(game, "m1a", tr("開始"));
  m1b = addItem(game, "m1b", tr("作成", "menu item"));
  game.addSeparator()->setObjectName(QStringLiteral("s1"));
  m1c = addItem(game, "m1c", tr("一覧", "menu item"));
  game.addSeparator()->setObjectName(QStringLiteral("s2"));
  m1d = addItem(game, "m1d", tr("終了"));

  QMenu& level = *addMenu("menu2", tr("レベル"));
  for (int i = 0; i < kLevelCount; ++i)
    m2[i] = addItem(level, kLevelItems[i],
                    QCoreApplication::translate(kLevelContext, kLevels[i].name), true);

  QMenu& axis = *addMenu("m5", tr("軸"));
  m5a = addItem(axis, "m5a", QString::fromUtf8(kOneToEightCaptions.menuItem), true);
  m5b = addItem(axis, "m5b", QString::fromUtf8(kMinusFourToThreeCaptions.menuItem), true);

  m3a = addItem(*addMenu("menu3", tr("評価")), "m3a", tr("答え合わせ"));
  m4a = addItem(*addMenu("menu4", tr("ヘルプ")), "m4a", tr("説明"));

  // The desktop's own keys where an item is one of its standard commands: a new game,
  // quitting, the help.
  // The menus show them as every program does; a desktop without one (quitting on
  // Windows is the frame's) gives none.
  m1a->setShortcuts(QKeySequence::New);
  m1d->setShortcuts(QKeySequence::Quit);
  m4a->setShortcuts(QKeySequence::HelpContents);
  for (QAction* item : {m1a, m1d, m4a}) sayShortcutOf(*item);
  // F10 opens the first menu, as it does in the desktop's own programs; Alt still does.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

QMenu* Form1::addMenu(const char* name, const QString& title) {
  QMenu* menu = menuBar()->addMenu(title);
  menu->setObjectName(QString::fromUtf8(name));
  return menu;
}

QAction* Form1::addItem(QMenu& menu, const char* name, const QString& caption, bool checkable) {
  QAction* item = menu.addAction(caption);
  item->setObjectName(QString::fromUtf8(name));
  item->setCheckable(checkable);
  return item;
}

void Form1::connectCommands() {
  connect(kaisi, &QPushButton::clicked, this, &Form1::kaisiClick);
  connect(m1a, &QAction::triggered, this, &Form1::kaisiClick);
  for (int i = 0; i < kLevelCount; ++i)
    connect(m2[i], &QAction::triggered, this, [this, i] { chooseLevel(i); });
  connect(jikuh, &QPushButton::clicked, this, &Form1::jikuhClick);
  for (const auto& choice : {std::pair{m5a, kJikuOneToEight}, {m5b, kJikuMinusFourToThree}})
    connect(choice.first, &QAction::triggered, this,
            [this, jiku = choice.second] { chooseNumbering(jiku, captionsOf(jiku).chosenByMenu); });
  connect(hyouka, &QPushButton::clicked, this, &Form1::hyoukaClick);
  connect(m3a, &QAction::triggered, this, &Form1::hyoukaClick);
  connect(itiran, &QPushButton::clicked, this, &Form1::itiranClick);
  connect(m1c, &QAction::triggered, this, &Form1::itiranClick);
  connect(owari, &QPushButton::clicked, this, &Form1::owariClick);
  connect(m1d, &QAction::triggered, this, &Form1::owariClick);
  connect(m4a, &QAction::triggered, this, &Form1::m4aClick);
  for (int i = 0; i < kTools; ++i)
    connect(kigou[i], &QPushButton::clicked, this, [this, i] { kigouClick(i); });
  connect(Timer1, &QTimer::timeout, this, &Form1::tick);
  connect(sakusei, &QPushButton::clicked, this, &Form1::sakuseiClick);
  connect(m1b, &QAction::triggered, this, &Form1::sakuseiClick);
  connect(bo, &BoardView::pressed, this, &Form1::boMouseDown);
  // A key chooses a tool as its button does; the model refuses the tools not shown.
  bo->setToolChooser([this](int row) { return kigouClick(row).reason != Unchanged::ToolHidden; });
  bo->setKeyPress([this](Cell c, Input source) {
    const Answer answer = model_.press(c, source);
    follow(answer);
    return answer;
  });
  bo->setClockReader([this] { return jikan->accessibleName(); });
  model_.setListener([this](const Changes& changes) { draw(changes); });
}

}  // namespace tavrelo
