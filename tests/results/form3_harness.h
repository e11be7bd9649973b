#pragma once
// Loading Form3 in a temporary directory and acting on it as a player would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

#include "form3.h"
#include "scripted_platform.h"

// Readable failures for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace tavrelo::testing {

class Form3Test : public ::testing::Test {
 protected:
  QString path() const { return dir.filePath(QStringLiteral("zevko.rnk")); }
  std::unique_ptr<Form3> load() {
    return std::make_unique<Form3>(shared, scripted.platform(), dir.path(), nullptr);
  }

  QTemporaryDir dir;
  Module1 shared;
  ScriptedPlatform scripted;
};

inline QString labelText(const QWidget& window, const QString& name) {
  const auto* label = window.findChild<QLabel*>(name);
  return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

inline QLineEdit& nameEntry(QWidget& window) {
  return *window.findChild<QLineEdit*>(QStringLiteral("Text1"));
}

// The event loop runs until a save the key or click started is done, as it would for
// the player.
inline void finishSaving(QWidget& window) {
  if (auto* form = qobject_cast<Form3*>(&window)) {
    EXPECT_TRUE(QTest::qWaitFor([form] { return !form->saving(); }, 10000))
        << "the save never ended";
  }
}

inline void press(QWidget& window, const char* button) {
  QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  finishSaving(window);
}

// What an input method sends when the player confirms a Japanese word.
inline void commitText(QLineEdit& entry, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(&entry, &event);
}

// What an input method sends while the player is still composing: the text shown
// underlined in the box, not yet part of its text.
inline void composeText(QLineEdit& entry, const QString& text) {
  QInputMethodEvent event(text, {});
  QApplication::sendEvent(&entry, &event);
}

}  // namespace tavrelo::testing
