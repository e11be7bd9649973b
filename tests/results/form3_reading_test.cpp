// What a screen reader reads of the results window: each place one sentence, the name
// box labelled by its request, the run bests and this time as sentences, the parts of
// the sentences and the separator lines left out.
#include <QAccessible>
#include <QLineEdit>

#include "form3_harness.h"
#include "ranking_fixtures.h"

namespace tavrelo::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

QAccessibleInterface& interfaceOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return *iface;
}
QString spoken(QWidget& window, const QString& name, QAccessible::Text t = QAccessible::Name) {
  QWidget* widget = window.findChild<QWidget*>(name);
  return widget ? interfaceOf(widget).text(t) : u"<no widget %1>"_s.arg(name);
}

TEST_F(Form3Test, PlacesAndRunBestsReadAsSentencesThisTimeAfterThemAndTheRequestLabelsTheBox) {
  QByteArray image = recordBytes("p1", 100) + recordBytes("p2", 200) + recordBytes("p3", 300) +
                     recordBytes("", 3600) + recordBytes("", 3600);
  writeBytes(path(), image + repeated(recordBytes("", 0), 25));
  shared.kiroku = 150;
  const auto window = load();
  window->show();

  const QString places[] = {u"1位 p1 0:01:40"_s, u"2位 ここです！ 0:02:30"_s, u"3位 p2 0:03:20"_s,
                            u"4位 p3 0:05:00"_s, u"5位 名前なし 1:00:00"_s};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(spoken(*window, u"jyun_%1"_s.arg(k)), places[k]) << k;
  EXPECT_EQ(spoken(*window, u"jyun1_0"_s), u"あなたの記録 1位 0:02:30"_s);
  EXPECT_EQ(spoken(*window, u"jyun1_2"_s), u"あなたの記録 3位 1:00:00"_s);
  // This time is read after the run bests, in the description alone.
  EXPECT_EQ(interfaceOf(window.get()).text(QAccessible::Description),
            u"成績一覧 初級 1～8 今回の記録 0:02:30"_s);

  // The box is named and labelled by the request above it.
  QLineEdit& box = nameEntry(*window);
  QAccessibleInterface& entry = interfaceOf(&box);
  EXPECT_EQ(entry.text(QAccessible::Name), u" 2番です。名前を入力して下さい。"_s);
  const auto labels = entry.relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->object()->objectName(), u"Label6"_s);

  // The sentence of the new place follows the name as it is typed.
  QTest::keyClicks(&box, u"ab"_s);
  EXPECT_EQ(spoken(*window, u"jyun_1"_s), u"2位 ab 0:02:30"_s);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(spoken(*window, u"jyun_1"_s), u"2位 名前なし 0:02:30"_s);

  QStringList left = {u"Label2"_s, u"Label3"_s, u"Line1"_s, u"Line2"_s, u"Line3"_s, u"jikan9"_s};
  for (int k = 0; k < 5; ++k) left << u"namae_%1"_s.arg(k) << u"jikan_%1"_s.arg(k);
  for (int k = 0; k < 3; ++k) left << u"jikan1_%1"_s.arg(k);
  for (const QString& name : left)
    EXPECT_TRUE(interfaceOf(window->findChild<QWidget*>(name)).state().invisible)
        << name.toStdString();
  for (const QString& name : {u"jyun_0"_s, u"jyun1_0"_s, u"Label6"_s})
    EXPECT_FALSE(interfaceOf(window->findChild<QWidget*>(name)).state().invisible)
        << name.toStdString();
}

}  // namespace
}  // namespace tavrelo::testing
