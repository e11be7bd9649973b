#pragma once
// Form1: the main window. It owns the board state for the whole run, shows the board
// with its views, the tool rows and the clock, and is the engine's Display.
//
// Its code is split by concern: form1.cpp builds the designed window, form1_load.cpp
// starts it up (the Load steps), form1_display.cpp is the engine's view of the screen,
// form1_commands.cpp holds the game commands and the clock, form1_play.cpp the tool
// choice and the presses on the board in play, form1_creation.cpp the creation mode.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>

#include "board.h"
#include "display.h"
#include "form1_design.h"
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

class Form1 : public QMainWindow, public Display {
  Q_OBJECT
 public:
  // `rankingDirectory` is where the results window keeps its ranking file.
  Form1(Module1& shared, Platform& platform, const QString& rankingDirectory,
        QWidget* parent = nullptr);
  ~Form1() override;

  // Display
  void cellChanged(int x, int y) override;
  void kesu() override;
  void stopClock() override;

  // The verdict's box; after a right answer, the results once it has closed.
  void showVerdict(const Verdict& verdict);
  void showResults();

  // The board state, for the windows' tests.
  GameState& state() { return state_; }
  const GameState& state() const { return state_; }
  BoardView& board() const { return *bo; }
  RowsView& rows() const { return *rows_; }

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

  // Helpers for restyling controls (form1_load.cpp).
  void setToolSize(int row, double points);
  void writeAxisNumbers(int from = 0);
  void setClockInterval(int milliseconds);
  // The one place a coordinate row changes: the game state, what the row shows, its name.
  void setRow(int row, CoordinateRow shown);

  // Commands (form1_commands.cpp). Menu items that do what a button does call that
  // button's handler.
  void kaisiClick();
  // 開始's work, with what a screen reader is told of the new puzzle.
  void startPuzzle(const QString& note);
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

  // Play on the board (form1_play.cpp).
  void kigouClick(int index);
  void boMouseDown(int index, Qt::MouseButton button);
  // Why a key's press on inner cell (x, y) would change nothing; empty when it would not.
  QString keyRefusal(int x, int y, Qt::MouseButton button) const;
  void idou(int x, int y);
  // The one place a cell's code changes in play and creation: the board state and what
  // the cell shows.
  void put(int x, int y, std::int16_t code);
  void openCoordinateDialog();
  void writeRow(int row, int x, int y);  // plain digits

  // Creation mode (form1_creation.cpp).
  void sakuseiClick();
  void creationPress(int x, int y, Qt::MouseButton button);
  void finishCreation();
  void handOver();  // once the box of 終 has closed
  static QString creationTitle();

  Module1& shared_;
  Platform& platform_;
  QString rankingDirectory_;
  GameState state_;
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
  RowsView* rows_ = nullptr;  // the coordinate rows beside the tools
  std::array<QLabel*, 8> tsu{}, ysu{};
  BoardView* bo = nullptr;  // the 96 cells bo(10x + y)

  QAction* m1a = nullptr;
  QAction* m1b = nullptr;
  QAction* m1c = nullptr;
  QAction* m1d = nullptr;
  std::array<QAction*, kLevelCount> m2{};  // the level menu's items m2a, m2b, m2c
  QAction* m5a = nullptr;
  QAction* m5b = nullptr;
  QAction* m3a = nullptr;
  QAction* m4a = nullptr;

  QTimer* Timer1 = nullptr;

  // What a screen reader is told beside the board's cells.
  WindowAccessibility accessibility_{shared_};
};

}  // namespace tavrelo
