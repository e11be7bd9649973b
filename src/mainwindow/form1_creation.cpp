// Creation mode: one person lays out persons and mirrors by hand, and "終" hands the
// puzzle over to be solved like a generated one. The rules are the model's; here are
// the mode's boxes.
#include "form1.h"

namespace tavrelo {

// Also a fresh start while creation mode is already on.
void Form1::sakuseiClick() { follow(model_.create()); }

void Form1::creationBox(const QString& text, int style) {
  platform_.messageBox(this, text, style, creationTitle(),
                       [this](int) { follow(model_.boxClosed(now())); });
}

// The title of the creation mode's boxes; the menu item and the button of the same
// words may read otherwise in another language.
QString Form1::creationTitle() { return tr("作成", "the title of the creation mode's boxes"); }

}  // namespace tavrelo
