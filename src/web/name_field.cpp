/*
 * Lays a text field of the page over one line edit and passes what is typed there back into the
 * edit. An application-wide event filter opens the page's field when the edit gets the focus or a
 * click, and closes it when the edit loses the focus or is hidden. In between, box() remembers the
 * edit. The page calls typed and key, which act on that edit and do nothing when there is none.
 */
#include "name_field.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <string>

namespace tavrelo {

namespace {

// A QPointer turns null when its edit is destroyed, so a later call from the page finds no box
// instead of a dangling pointer.
QPointer<QLineEdit>& box() {
  static QPointer<QLineEdit> edit;
  return edit;
}

emscripten::val page() { return emscripten::val::global("tavreloPage"); }

// The results window's name box: the one text box the game asks a name in.
bool isNameBox(const QObject* object) {
  const auto* edit = qobject_cast<const QLineEdit*>(object);
  return edit && !edit->isReadOnly() && edit->window()->objectName() == QLatin1String("Form3");
}

void open(QLineEdit& edit) {
  box() = &edit;
  const QRect place(edit.mapToGlobal(QPoint(0, 0)), edit.size());
  // Qt's pixels are the page's.
  page().call<void>("openNameField", place.x(), place.y(), place.width(), place.height(),
                    QFontInfo(edit.font()).pixelSize(), edit.text().toStdString());
}

void close() {
  box() = nullptr;
  page().call<void>("closeNameField");
}

class NameFieldWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!isNameBox(watched)) return false;
    auto& edit = static_cast<QLineEdit&>(*watched);
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::MouseButtonRelease: open(edit); break;
      case QEvent::FocusOut: {
        // The page's field taking the keyboard makes Qt's window inactive: not an end.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) close();
        break;
      }
      case QEvent::Hide:
        // Another name box being hidden must not close the field that is open over this one.
        if (box() == &edit) close();
        break;
      default: break;
    }
    return false;
  }
};

// The field's whole text replaces the box's, as one committed input.
void typed(const std::string& text) {
  QLineEdit* edit = box();
  if (!edit) return;
  const QString wanted = QString::fromStdString(text);
  if (edit->text() != wanted) {
    // With everything selected the commit replaces the old text; otherwise it would be inserted at
    // the cursor.
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(wanted);
    QCoreApplication::sendEvent(edit, &commit);
  }
  if (edit->text() != wanted) page().call<void>("setNameField", edit->text().toStdString());
}

void key(const std::string& name) {
  QLineEdit* edit = box();
  if (!edit) return;
  const int code = name == "Enter"    ? Qt::Key_Return
                   : name == "Escape" ? Qt::Key_Escape
                                      : Qt::Key_Tab;
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, code, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &event);
  }
}

}  // namespace

// Needs the application object, which also owns the filter and deletes it.
void attachNameField() { qApp->installEventFilter(new NameFieldWatch(qApp)); }

}  // namespace tavrelo

EMSCRIPTEN_BINDINGS(tavrelo_name_field) {
  emscripten::function("tavreloNameTyped", &tavrelo::typed);
  emscripten::function("tavreloNameKey", &tavrelo::key);
}
