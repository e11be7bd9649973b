// What a screen reader reads of the results window. Opening, it says which list this is
// and this time, as its description. Each place of the list reads as one
// sentence on its place number ("1位 たろう 0:03:07"), as do the run bests; this time
// is read in the description only, after them (Orca reads a dialog's labels in the
// order they stand, and this time stands among the run bests). The labels the
// sentences are made of, their headings and the separator lines are left out. The name
// request labels the name box, so the box is read with it; the box has the buttons'
// focus mark.
#include <QLabel>
#include <QLineEdit>

#include "accessible_interface.h"
#include "focus_mark.h"
#include "form3.h"

namespace tavrelo {

void Form3::nameForScreenReader() {
  Label6_->setBuddy(Text1_);
  for (int k = 0; k < kPlacesPerCategory; ++k) {
    leaveOutOfReading(*namae_[k]);
    leaveOutOfReading(*jikan_[k]);
    nameListRow(k);
  }
  for (int k = 0; k < kRunBestPlaces; ++k) {
    leaveOutOfReading(*jikan1_[k]);
    jyun1_[k]->setAccessibleName(
        tr("あなたの記録 %1位 %2").arg(k + 1).arg(jikan1_[k]->text().trimmed()));
  }
  jikan9_->setAccessibleName(tr("今回の記録 %1").arg(jikan9_->text().trimmed()));
  leaveOutOfReading(*jikan9_);
  markKeyboardFocus(*Text1_);
  setAccessibleDescription(QStringList{findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                                       kyub_->text(), jikuhh_->text(), jikan9_->accessibleName()}
                               .join(u' '));
  for (const char* left : {"Label2", "Label3", "Line1", "Line2", "Line3"})
    leaveOutOfReading(*findChild<QWidget*>(QLatin1String(left)));
}

void Form3::nameListRow(int k) {
  const QString name = namae_[k]->text().trimmed();
  jyun_[k]->setAccessibleName(
      tr("%1位 %2 %3")
          .arg(k + 1)
          .arg(name.isEmpty() ? tr("名前なし") : name, jikan_[k]->text().trimmed()));
}

}  // namespace tavrelo
