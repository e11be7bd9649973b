#pragma once
// The real message box behind Platform::messageBox, built apart from showing it so
// that its buttons, default and Escape answer can be checked as the user meets them.

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace tavrelo {

// Style = icon (16 critical, 32 question, 48 exclamation, 64 information)
//       + buttons (0 OK, 1 OK and Cancel) + 256 when the second button is the default.
// Escape answers Cancel where there is one, else OK.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text, int style,
                                            const QString& title);

// kAnswerCancel when the box was closed with its Cancel button, else kAnswerOk.
int answerOf(const QMessageBox& box);

}  // namespace tavrelo
