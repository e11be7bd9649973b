#pragma once
// Form2: the modeless help window; 戻る hides it.

#include <QEventLoopLocker>
#include <QFont>
#include <QWidget>
#include <optional>

namespace tavrelo {

class Form2 : public QWidget {
  Q_OBJECT
 public:
  // A top-level window even when given a parent; the owner keeps one and shows it again.
  explicit Form2(QWidget* parent = nullptr);

  // Shows the window modelessly. From hidden it opens beside its main window wherever that
  // stands now, as the first time; already shown, it stays where the user left it and only
  // comes forward.
  void open();

  // The window's own font, which the four explaining labels use: the designed face at
  // 9 points, or the largest half point below that at which every text shows whole in
  // its designed box with the face installed here.
  static QFont defaultFont();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildControls();
  void placeBesideMainWindow();

  // While shown, the window keeps the program running as any other window does: being
  // its main window's tool window, Qt leaves it out of the windows whose closing ends
  // the program. Minimizing and restoring (spontaneous) leave it shown.
  std::optional<QEventLoopLocker> keepsProgramRunning_;
};

}  // namespace tavrelo
