/*
 * Checks the help window against fixed expectations: its Japanese texts, colours, places and
 * fonts, where it opens, and the ways to leave it. Controls are looked up by object name, so the
 * names in the tables have to match those the window gives its children. One table of texts serves
 * both the test of the window's look and the test that hides it and shows it again. Each test
 * builds its own window; those that need the keyboard wait until it is active, and the one about
 * ending the program runs a real event loop bounded by a timer. The last test rebuilds a phrase of
 * the help from the level data.
 */
#include "form2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "fonts.h"
#include "generate.h"
#include "level.h"

namespace tavrelo {
namespace {

// The texts as escapes, so that a look-alike character (a full-width letter for a
// half-width one, U+3000 for U+0020, 」 for ｣) cannot pass.
const struct {
  const char* name;
  // Compared byte for byte with the label's text converted to UTF-8, so spaces and punctuation
  // count too.
  const char* text;
} kTexts[] = {
    {"Label1", "\u30DD\u30EB\u30C6\u30AB1b"},
    {"Label2", "\u30B2\u30FC\u30E0\u306E\u8AAC\u660E"},
    {"Label3",
     "  \u6C34\u8272\u306E\uFF18\u00D7\uFF18\u307E\u3059\u306E\u93E1\u306E\u56FD\u3067"
     "\u3059\u3002\u305D\u306E\u4E2D\u306B\uFF21\u3055\u3093\u304B\u3089\uFF25\u3055\u3093"
     "\u306E\uFF15\u4EBA\u3068\u4E21\u9762\u93E1\u304C\u6570\u679A\u7F6E\u3044\u3066\u3042"
     "\u308A\u307E\u3059\u3002\u7D2B\u8272\u306E\u3068\u3053\u308D\u306B\u306F\uFF0C\u305D"
     "\u3053\u304B\u3089\u306E\u305E\u304F\u3068\u898B\u3048\u308B\u4EBA\u304C\u66F8\u3044"
     "\u3066\u3042\u308A\u307E\u3059\u3002\u3053\u308C\u3092\u30D2\u30F3\u30C8\u306B\uFF0C"
     "\u3069\u3053\u306B\uFF21\u304B\u3089\uFF25\u304C\u3042\u308B\u304B\u5F53\u3066\u308B"
     "\u30D1\u30BA\u30EB\u3067\u3059\u3002(\u521D\u7D1A\u306F\u4E21\u9762\u93E1\uFF13"
     "\u679A\uFF0C\u4E2D\u7D1A\uFF18\u679A\uFF0C\u4E0A\u7D1A\uFF11\uFF13\u679A\u3067\u3059"
     "\u3002\uFF09"},
    {"Label4",
     "\u3000\u300C\u958B\u59CB\u300D\u3092\u30AF\u30EA\u30C3\u30AF\u3059\u308B\u3068\uFF0C"
     "\u30B2\u30FC\u30E0\u304C\u59CB\u307E\u308A\u307E\u3059\u3002\uFF21\u304B\u3089\uFF25"
     "\u3092\u7F6E\u3044\u3066\u3044\u304D\u307E\u3059\u3002\uFF21\u304B\u3089\uFF25\u306F"
     "\uFF0C\u53F3\u306E\u30DC\u30BF\u30F3\u3067\u5207\u308A\u66FF\u3048\u307E\u3059\u3002"
     "A\u3092\u7F6E\u304F\u3068\u304D\uFF0C\u3082\u3046\uFF11\u5EA6\uFF21\u306E\u5834"
     "\u6240\u3092\u30AF\u30EA\u30C3\u30AF\u3059\u308B\u3068\uFF0C\u5EA7\u6A19\u5165\u529B"
     "\u753B\u9762\u306B\u306A\u308A\u307E\u3059\u3002\u5EA7\u6A19\u3092\u5165\u308C\u3066"
     "\u300C\u7D42\u4E86\u300D\u3092\u30AF\u30EA\u30C3\u30AF\u3059\u308B\u3068\u5143\u306E"
     "\u753B\u9762\u306B\u623B\u308A\u307E\u3059\u3002\u307E\u305F\uFF0C\u5EA7\u6A19\u3092"
     "\u300C\uFF11\uFF5E\uFF18\u300D\u3068\u300C\uFF0D\uFF14\u304B\u3089\uFF13\u300D\u3068"
     "\u306B\u5207\u308A\u66FF\u3048\u308B\u3053\u3068\u304C\u3067\u304D\u307E\u3059\u3002"
     "\uFF21\u304B\u3089\uFF25\u5168\u3066\u7F6E\u304D\uFF0C\u5EA7\u6A19\u3092\u5165\u308C"
     "\u305F\u3089\u300C\u8A55\u4FA1\u300D\u3092\u30AF\u30EA\u30C3\u30AF\u3057\u307E\u3059"
     "\u3002\u6B63\u89E3\u304B\u9593\u9055\u3044\u304B\u304C\u8868\u793A\u3055\u308C\u307E"
     "\u3059\u3002\u6B63\u89E3\u306E\u3068\u304D\u306F\u6B21\u306B\u6210\u7E3E\u300C\u4E00"
     "\u89A7\uFF63\u304C\u8868\u793A\u3055\u308C\uFF0C\u3044\u3044\u6210\u7E3E\u3060\u3068"
     "\u540D\u524D\u304C\u5165\u529B\u3067\u304D\u307E\u3059\u3002\u300C\u4F5C\u6210\u300D"
     "\u3092\u30AF\u30EA\u30C3\u30AF\u3059\u308B\u3068\u554F\u984C\u304C\u4F5C\u308C\u307E"
     "\u3059\u3002\uFF21\u304B\u3089\uFF25\u3068\u4E21\u9762\u93E1\u3092\u7F6E\u304D\u307E"
     "\u3059\u3002\u7D1A\u306F\u93E1\u306E\u679A\u6570\u3067\u6C7A\u3081\u3089\u308C\u307E"
     "\u3059\u3002\u306A\u304A\uFF0C\u30E1\u30CB\u30E5\u30FC\u3067\u3082\u64CD\u4F5C\u304C"
     "\u3067\u304D\u307E\u3059\u3002"},
    {"Label5",
     "\u3000\u8A55\u4FA1\u306E\u4ED5\u65B9\u306F\uFF0C\u5EA7\u6A19\u30C1\u30A7\u30C3\u30AF"
     "\u3068\u4F4D\u7F6E\u30C1\u30A7\u30C3\u30AF\u304C\u3042\u308A\u307E\u3059\u3002\u5EA7"
     "\u6A19\u30C1\u30A7\u30C3\u30AF\u306F\uFF0C\u7F6E\u3044\u305F\u4F4D\u7F6E\u3068\u5165"
     "\u529B\u3057\u305F\u5EA7\u6A19\u304C\u6B63\u3057\u3044\u304B\u8ABF\u3079\u307E\u3059"
     "\u3002\u4F4D\u7F6E\u30C1\u30A7\u30C3\u30AF\u306F\uFF0C\u7D2B\u8272\u306E\u3068\u3053"
     "\u308D\u304B\u3089\u306E\u305E\u3044\u3066\u898B\u3048\u308B\u898B\u3048\u65B9\u304C"
     "\uFF0C\u554F\u984C\u3068\u540C\u3058\u304B\u3069\u3046\u304B\u8ABF\u3079\u307E\u3059"
     "\u3002\u4E21\u65B9\u6B63\u89E3\u3067\u30AF\u30EA\u30A2\u3067\u3059\u3002\u9055\u3063"
     "\u3066\u3044\u305F\u3089\uFF0C\u9055\u3046\u5EA7\u6A19\u306E\u500B\u6570\u3084\u9055"
     "\u3063\u3066\u3044\u308B\u5834\u6240\u306E\u500B\u6570\u304C\u8868\u793A\u3055\u308C"
     "\u307E\u3059\u3002"},
    {"Label6",
     "\u3000\u64CD\u4F5C\u65B9\u6CD5\u30FB\u30FB\u30FB\uFF21\u304B\u3089\uFF25\u306F\uFF0C"
     "\u5DE6\u30AF\u30EA\u30C3\u30AF\u3067\u7F6E\u304D\uFF0C\u79FB\u52D5\u3057\u305F\u3044"
     "\u3068\u304D\u306F\uFF0C\u79FB\u52D5\u3057\u305F\u3044\u3068\u3053\u308D\u3067\u5DE6"
     "\u30AF\u30EA\u30C3\u30AF\u3059\u308B\u3002\uFF21\u304B\u3089\uFF25\u306E\u5207\u308A"
     "\u66FF\u3048\u306F\uFF0C\u53F3\u306E\u30DC\u30BF\u30F3\u3067\u3002\u3000\u3000\u93E1"
     "\u306F\uFF0C\u5DE6\u30AF\u30EA\u30C3\u30AF\u3067\u8868\u793A\uFF0C\u53F3\u30AF\u30EA"
     "\u30C3\u30AF\u3067\u6D88\u53BB\u3002\u93E1\u306E\u5411\u304D\u306E\u5207\u308A\u66FF"
     "\u3048\u306F\u53F3\u4E0B\u306E\u30DC\u30BF\u30F3\u3067\u3002"},
};

// Searches all descendants by object name and gives null when none matches. Callers that use the
// result without a check rely on the name being present.
QLabel* label(const Form2& form, const char* name) {
  return form.findChild<QLabel*>(QString::fromUtf8(name));
}
QPushButton* back(const Form2& form) {
  return form.findChild<QPushButton*>(QStringLiteral("Command1"));
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper: the
// calling test goes on.
void expectTextsAsWritten(const Form2& form) {
  for (const auto& t : kTexts) {
    const QLabel* l = label(form, t.name);
    ASSERT_NE(l, nullptr) << t.name;
    EXPECT_EQ(l->text().toStdString(), t.text) << t.name;
  }
}

void showActive(Form2& form) {
  form.show();
  form.activateWindow();
  // Activation is asynchronous, so events are processed until the window system reports it.
  // Without the wait, the checks of focus and key presses would depend on timing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Opened from the main window: at the designed offset from it (2100, 1470 against 915,
// 1620 twips), yet an ordinary window that the window system need not keep above it (no
// tool window, no transient parent); alone, at its designed place.
TEST(Form2, OpensBesideItsMainWindow) {
  QWidget owner;
  owner.setGeometry(100, 150, 447, 351);
  owner.show();
  Form2 beside(&owner);
  // At 15 twips to the pixel the offset is (2100 - 915) / 15 = 79 across and (1470 - 1620) / 15 =
  // -10 down, which from (100, 150) gives (179, 140). Read before show(), so that a window manager
  // cannot have moved the window yet.
  EXPECT_EQ(beside.geometry(), QRect(179, 140, 339, 411));
  beside.show();
  EXPECT_EQ(beside.windowType(), Qt::Window);
  EXPECT_EQ(beside.parentWidget(), nullptr);
  // The native window exists only once the widget has been shown, so this has to come after
  // show().
  ASSERT_NE(beside.windowHandle(), nullptr);
  EXPECT_EQ(beside.windowHandle()->transientParent(), nullptr);
  Form2 alone;
  EXPECT_EQ(alone.windowType(), Qt::Window);
  // With no owner the designed place counts from the screen's origin: 2100 / 15 = 140 and 1470 /
  // 15 = 98.
  EXPECT_EQ(alone.geometry(), QRect(140, 98, 339, 411));
}

TEST(Form2, TextsCaptionAndColoursAsDesigned) {
  QWidget owner;
  Form2 form(&owner);
  EXPECT_TRUE(form.isWindow());
  EXPECT_EQ(form.windowTitle().toStdString(), "\u30DD\u30EB\u30C6\u30AB2");  // ポルテカ2
  EXPECT_EQ(form.size(), QSize(339, 411));
  // Equal limits mean that the user cannot resize the window, which the fixed places of the
  // controls rely on.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  expectTextsAsWritten(form);
  EXPECT_EQ(back(form)->text().toStdString(), "\u623B\u308B");  // 戻る

  const QColor navy(0, 0, 128), yellow(255, 255, 0);
  EXPECT_EQ(form.palette().color(QPalette::Window), navy);
  for (const auto& t : kTexts) {
    const QLabel* l = label(form, t.name);
    EXPECT_EQ(l->palette().color(QPalette::Window), navy) << t.name;
    EXPECT_EQ(l->palette().color(QPalette::WindowText), yellow) << t.name;
    // A label paints its own Window colour only with this flag on; the palette check alone would
    // pass for a colour that is not drawn.
    EXPECT_TRUE(l->autoFillBackground()) << t.name;
    EXPECT_TRUE(l->wordWrap()) << t.name;
    // The mask drops the vertical bits, which share the same flags value and are not under test.
    EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << t.name;
  }
}

TEST(Form2, PlacesAndFonts) {
  Form2 form;
  const struct {
    const char* name;
    QRect place;
    double points;  // 0: the window's own font
  } controls[] = {
      {"Label1", {0, 0, 209, 33}, 22.5},    {"Label2", {216, 8, 121, 25}, 13.5},
      {"Label3", {16, 32, 313, 73}, 0},     {"Label4", {16, 104, 313, 137}, 0},
      {"Label5", {16, 240, 313, 81}, 0},    {"Label6", {16, 320, 313, 57}, 0},
      {"Command1", {256, 368, 65, 25}, 12},
  };
  EXPECT_EQ(form.font(), Form2::defaultFont());
  for (const auto& c : controls) {
    // Looked up as a plain QWidget, so that one table covers the labels and the button alike.
    const QWidget* w = form.findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->geometry(), c.place) << c.name;
    // Only the family is compared, so the size passed to gothicFont does not matter here.
    EXPECT_EQ(w->font().family(), gothicFont(1).family()) << c.name;
    EXPECT_EQ(w->font().pointSizeF(), c.points ? c.points : form.font().pointSizeF()) << c.name;
  }
  // An upper bound and not an exact size: the default font may be smaller.
  EXPECT_LE(form.font().pointSizeF(), 9.0);
}

TEST(Form2, EveryExplainingTextShowsWhole) {
  Form2 form;
  for (const char* name : {"Label3", "Label4", "Label5", "Label6"}) {
    const QLabel* l = label(form, name);
    // For a label that wraps, heightForWidth is the height its text needs at that width. Label4,
    // for example, is 313 wide and must need no more than 137 pixels, or its last lines would be
    // cut off. A longer text or a larger font can break this.
    EXPECT_LE(l->heightForWidth(l->width()), l->height()) << name;
  }
}

TEST(Form2, OnlyTheBackButtonTakesTheFocusAndEnterPressesIt) {
  Form2 form;
  // Compares two truth values, so it fails both for another child that takes the focus and for a
  // back button that refuses it.
  for (const QWidget* w : form.findChildren<QWidget*>())
    EXPECT_EQ(w->focusPolicy() == Qt::NoFocus, w != back(form)) << w->objectName().toStdString();
  showActive(form);
  EXPECT_EQ(QApplication::focusWidget(), back(form));
  // The key is sent straight to the button, whatever has the focus; the check above is what shows
  // that a player's Enter would arrive there.
  QTest::keyClick(back(form), Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
}

TEST(Form2, BackTheCloseBoxOrEscapeHidesAndShowingAgainShowsTheSameWindow) {
  // The pointer turns null if the window is destroyed, so a way of leaving that deletes it is
  // caught below without touching freed memory.
  QPointer<Form2> form = new Form2;
  bool backClicked = false;
  QObject::connect(back(*form), &QPushButton::clicked, [&] { backClicked = true; });
  const std::pair<const char*, std::function<void(Form2&)>> ways[] = {
      {"back", [](Form2& f) { QTest::mouseClick(back(f), Qt::LeftButton); }},
      {"close box", [](Form2& f) { f.close(); }},
      // Escape is 戻る pressed from the keyboard.
      {"Escape", [](Form2& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
  };
  for (const auto& [way, leave] : ways) {
    showActive(*form);
    const QRect place = form->geometry();
    // One flag serves all the ways, so it is cleared before each.
    backClicked = false;
    leave(*form);
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isVisible()) << way;
    // Back and Escape must go through the button's click, while the close box must not. The
    // string_view makes this compare characters and not pointers.
    EXPECT_EQ(backClicked, std::string_view(way) != "close box") << way;
    showActive(*form);
    EXPECT_EQ(form->geometry(), place);
    expectTextsAsWritten(*form);
    EXPECT_EQ(QApplication::topLevelWidgets().count(form.data()), 1);
  }
  // The window has no parent to delete it, and hiding it leaves it alive.
  delete form.data();
}

// Hiding alone would leave the program running without a visible window when the main
// window was closed first; 戻る must let it end, and only then.
TEST(Form2, BackEndsTheProgramOnlyWhenNoOtherWindowIsShown) {
  for (bool otherShown : {false, true}) {
    QWidget other;
    if (otherShown) other.show();
    Form2 form;
    // Runs once exec() has started: a request to quit made before the loop runs would be lost.
    QTimer::singleShot(0, &form, [&form] {
      form.show();
      QTest::mouseClick(back(form), Qt::LeftButton);
    });
    QTimer guard;  // ends the loop with 7 if 戻る did not
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    // Also the expected end of the second pass, where the other window keeps the program running.
    // The timer is local to the pass, so one left over from the first cannot end the second.
    guard.start(200);
    // 0 is the code of an ordinary quit, 7 that of the guard, so the result tells which of the two
    // ended the loop.
    EXPECT_EQ(QApplication::exec(), otherShown ? 7 : 0) << otherShown;
    EXPECT_FALSE(form.isVisible());
  }
}

// The help names each level with the mirrors the generator lays out for it.
TEST(Form2, TheLevelsMirrorCountsAreTheGenerators) {
  // Writes a count in full-width digits, U+FF10 to U+FF19, which in UTF-8 are EF BC 90 to EF BC
  // 99. So 13 becomes EF BC 91 EF BC 93, shown as １３. The count must not be negative, as a minus
  // sign has no place in this mapping.
  const auto fullWidth = [](int count) {
    std::string digits;
    for (const char d : std::to_string(count))
      digits += "\xEF\xBC" + std::string(1, char(0x90 + d - '0'));
    return digits;
  };
  // The phrase opens with a half-width bracket and closes with a full-width one, just as Label3
  // does.
  std::string counts = "(";
  for (int kyu = 0; kyu < kLevelCount; ++kyu)
    counts += std::string(kyu == 0 ? "" : "\uFF0C") + kLevels[kyu].name +
              (kyu == 0 ? "\u306F\u4E21\u9762\u93E1" : "") + fullWidth(mirrorCount(kyu)) +
              "\u679A";                  // ，, は両面鏡, 枚
  counts += "\u3067\u3059\u3002\uFF09";  // です。）
  const Form2 form;
  // Searching for the whole bracketed phrase also fixes the order and number of the levels: a
  // level added, renamed or given other mirrors fails here until the help text follows.
  EXPECT_NE(label(form, "Label3")->text().toStdString().find(counts), std::string::npos) << counts;
}

}  // namespace
}  // namespace tavrelo
