#pragma once
// Form3: the modal results window (five best per category, the run bests, this time).

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "game_state.h"
#include "platform.h"
#include "ranking_file.h"
#include "ranking_list.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrelo {

class Form3 : public QDialog {
  Q_OBJECT
 public:
  // Loads the window: reads the ranking file in `directory` and merges shared.kiroku.
  // What went wrong with the file is told in a box over `parent`.
  Form3(Module1& shared, Platform& platform, const QString& directory, QWidget* parent);

  // Calls `then` once the boxes of the loading have closed: at once when there were none.
  void whenLoaded(std::function<void()> then);

  // The title-bar close box and Escape end here; they do what 戻る does, so the
  // typed name is kept and the file is closed for the next loading.
  void reject() override;
  // 戻る or 初期化 is storing: the window closes, or shows its box, when that is done.
  bool saving() const { return file_.saving(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildDesignedControls();
  void openList();
  void reportReadOnly();
  void junni();
  void showCaptions();
  void createRows();
  // What a screen reader reads (form3_reading.cpp).
  void nameForScreenReader();
  void nameListRow(int k);
  void modoru();
  // Text still being composed in the name entry joins its text, as the player sees it.
  void commitComposition();
  void shokikaClicked();
  void tellWhenSaveWaits();
  // The file closed and the window with it.
  void leave();
  // Once the save or the blanking is done; and the program's end asked for again when
  // it came meanwhile.
  void leaveAfterSaving();
  void tellNextLoadingReport();
  // The window leaves once each of these boxes has closed.
  void reportSaveFailure();
  // Times saved by another copy meanwhile took every place of the category.
  void reportPushedOut();
  // A text naming the file and the system's reason, between `what` and `consequence`.
  QString fileProblem(const QString& what, const QString& consequence) const;
  // A box about the file over `parent`; `then` once it has closed.
  void tellFileProblem(QWidget* parent, const QString& text, std::function<void()> then);

  Module1& shared_;
  Platform& platform_;
  RankingFile file_;
  RankingList list_;
  int bumon_ = 0;
  int junban_ = 0;
  bool placed_ = false;  // the new time entered the list: the name is asked for
  bool left_ = false;
  bool quitAsked_ = false;
  // What an input method is composing in the name entry; the box keeps it apart from
  // its text until it is committed.
  QString composing_;
  std::vector<QString> loadingReports_;  // boxes of the loading still to be shown
  bool reportOpen_ = false;
  std::function<void()> loaded_;

  std::array<QLabel*, kPlacesPerCategory> jyun_{}, namae_{}, jikan_{};
  std::array<QLabel*, kRunBestPlaces> jyun1_{}, jikan1_{};
  QLabel* kyub_ = nullptr;
  QLabel* jikuhh_ = nullptr;
  QLabel* jikan9_ = nullptr;
  QLabel* Label6_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
};

}  // namespace tavrelo
