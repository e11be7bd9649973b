#pragma once
// Form2: the modeless help window; 戻る hides it.

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace tavrelo {

class Form2 : public QWidget {
  Q_OBJECT
 public:
  // An ordinary top-level window, no child of `mainWindow`: a click on the main window
  // brings that in front of it, and while shown it keeps the program running as any
  // window does. It opens beside `mainWindow`, whose owner keeps it and deletes it.
  explicit Form2(QWidget* mainWindow = nullptr);

  // Shows the window modelessly. From hidden it opens beside its main window wherever that
  // stands now, as the first time; already shown, it stays where the user left it and only
  // comes forward.
  void open();

  // The window's own font, which the four explaining labels use: the designed face at
  // 9 points, or the largest half point below that at which every text shows whole in
  // its designed box with the face installed here.
  static QFont defaultFont();

 private:
  void buildControls();
  void placeBesideMainWindow();

  QPointer<QWidget> mainWindow_;
};

}  // namespace tavrelo
