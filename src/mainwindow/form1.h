#pragma once
// Form1: the main window. It turns every input into a request of the game model
// (src/game), which owns the game and decides every move; it opens the boxes and windows
// a move asks for, and draws what the model says has changed.
//
// Its code is split by concern: form1.cpp builds the designed window, form1_load.cpp
// starts it up (the Load steps), form1_display.cpp draws the model's changes and shows
// the check's boxes, form1_commands.cpp holds the game commands and the clock,
// form1_play.cpp the tool choice, the presses on the board and what follows a move,
// form1_creation.cpp the creation mode's boxes.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>

#include "board.h"
#include "form1_design.h"
#include "game_model.h"
#include "game_state.h"
#include "platform.h"
#include "verdict.h"
#include "window_accessibility.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tavrelo {

class BoardView;
class Form2;
class RowsView;

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  // `rankingDirectory` is where the results window keeps its ranking file.
  Form1(Module1& shared, Platform& platform, const QString& rankingDirectory,
        QWidget* parent = nullptr);
  ~Form1() override;

  // The verdict's box; after a right answer, the results once it has closed.
  void showVerdict(const Verdict& verdict);
  void showResults();

  // The game and its state, for the windows' tests.
  GameModel& model() { return model_; }
  GameState& state() { return model_.state(); }
  const GameState& state() const { return model_.state(); }
  BoardView& board() const { return *bo; }
  RowsView& rows() const { return *rows_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static constexpr int kTools = 8;
  static constexpr int kShownTools = 5;  // rows 5..7 belong to creation mode
  static constexpr int kClockInterval = 200;

  // Designed controls (form1.cpp).
  void createDesignedControls();
  void createMenus();
  QMenu* addMenu(const char* name, const QString& title);
  QAction* addItem(QMenu& menu, const char* name, const QString& caption, bool checkable = false);
  void connectCommands();

  // Load steps, in their order (form1_load.cpp).
  void load();
  void resetSharedSettings();
  void createToolRows();
  void createAxisNumbers();
  void createBoard();

  // Drawing what the model changed (form1_display.cpp).
  void draw(const Changes& changes);
  void showCreationTools(bool shown);
  void showToolSizes();
  void writeAxisNumbers(int from = 0);
  void setClockInterval(int milliseconds);
  void showClock();

  // Commands (form1_commands.cpp). Menu items that do what a button does call that
  // button's handler.
  void kaisiClick();
  QString levelAndNumberingNote() const;
  void chooseLevel(int kyu);
  void showLevel(int kyu);  // its menu item checked alone, 開始 named for it
  void jikuhClick();
  void chooseNumbering(std::int16_t jiku, const char* caption);  // UTF-8
  void hyoukaClick();
  void itiranClick();
  void owariClick();
  void m4aClick();
  void tick();  // the Timer event of Timer1
  double now() const { return platform_.timeOfDay(); }

  // Play on the board (form1_play.cpp).
  Answer kigouClick(int index);
  void boMouseDown(int index, Qt::MouseButton button);
  // Opens what a move asks for, and tells a screen reader what it should hear of it.
  void follow(const Answer& answer);
  void openCoordinateDialog();

  // Creation mode (form1_creation.cpp).
  void sakuseiClick();
  // A box of the creation mode; the model hears when it has closed.
  void creationBox(const QString& text, int style);
  static QString creationTitle();

  Module1& shared_;
  Platform& platform_;
  QString rankingDirectory_;
  GameModel model_{shared_, [this] { return platform_.random(); }};
  QPointer<Form2> help_;  // made on first use; deleted with the main window

  QWidget* client_ = nullptr;
  QPushButton* kaisi = nullptr;
  QPushButton* jikuh = nullptr;
  QPushButton* hyouka = nullptr;
  QPushButton* itiran = nullptr;
  QPushButton* owari = nullptr;
  QPushButton* sakusei = nullptr;
  QLabel* jikan = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

  std::array<QPushButton*, kTools> kigou{};
  std::array<double, kTools> drawnPoints_{};  // the type size each tool was last drawn at
  RowsView* rows_ = nullptr;                  // the coordinate rows beside the tools
  std::array<QLabel*, 8> tsu{}, ysu{};
  BoardView* bo = nullptr;  // the 96 cells bo(10x + y)

  QAction* m1a = nullptr;
  QAction* m1b = nullptr;
  QAction* m1c = nullptr;
  QAction* m1d = nullptr;
  std::array<QAction*, kLevelCount> m2{};  // the level menu's items
  QAction* m5a = nullptr;
  QAction* m5b = nullptr;
  QAction* m3a = nullptr;
  QAction* m4a = nullptr;

  QTimer* Timer1 = nullptr;

  // What a screen reader is told beside the board's cells.
  WindowAccessibility accessibility_{shared_};
};

}  // namespace tavrelo
