// The texts the windows put together at run time, in the language the locale environment
// chooses: the verdicts with their counts, the levels' words, the keypad's prompt, the results
// window's name request and new entry, the creation mode's first box and its finishing tool. In
// Japanese they are the game's own texts byte for byte (the verdicts as the main window's table
// words them); in English the counts and names land in the translated sentences. Run once per
// language.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "answer_check.h"
#include "form1.h"
#include "form3.h"
#include "form4.h"
#include "program_language.h"
#include "scripted_platform.h"
#include "verdict_words.h"

namespace tavrelo::testing {
namespace {

ProgramLanguage* const kLanguage = programLanguage();

TEST(LanguageTexts, TheLanguageUnderTestIsTheOneShown) { expectLanguageUnderTest(*kLanguage); }

class LanguageTextsTest : public ::testing::Test {
 protected:
  // The text of the language under test.
  static std::string inLanguage(const std::string& japanese, const std::string& english) {
    return kLanguage->english() ? english : japanese;
  }

  QTemporaryDir dir;
  Module1 shared;
  ScriptedPlatform scripted;
};

TEST_F(LanguageTextsTest, VerdictsCarryTheirCounts) {
  struct Case {
    int v, c;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {32, 5, "Correct", "Congratulations! You solved it."},
      {32, 3, "Wrong Coordinates", "Sorry! Wrong coordinates: 2."},
      {20, 5, "Wrong Views", "Sorry! Wrong views: 12."},
      {31, 4, "Both Wrong", "Sorry! Wrong coordinates: 1. Wrong views: 1."},
      {0, 0, "Both Wrong", "Sorry! Wrong coordinates: 5. Wrong views: 32."},
  };
  Form1 form(shared, scripted.platform(), dir.path());
  for (const Case& c : cases) {
    const Verdict verdict = verdictFor(c.v, c.c);
    form.showVerdict(verdict);
    ASSERT_FALSE(scripted.boxes.empty());
    const ShownBox& box = scripted.boxes.back();
    const VerdictWords& words = verdictWords(verdict.outcome);
    EXPECT_EQ(box.title.toStdString(), inLanguage(words.title, c.title)) << c.v << "," << c.c;
    EXPECT_EQ(box.text.toStdString(), inLanguage(fillCounts(words.sentence, verdict), c.text))
        << c.v << "," << c.c;
    EXPECT_EQ(box.style, kStyleExclamationOk);
  }
}

// Each level's words, which the windows look up in the levels' own context: its menu
// item, 開始 once it is chosen, and the results window's 級.
TEST_F(LanguageTextsTest, EveryLevelIsNamedWhereverItShows) {
  const struct {
    const char* name;
    const char* startCaption;
  } english[] = {{"Easy", "Start: Easy"}, {"Mid", "Start: Mid"}, {"Hard", "Start: Hard"}};
  static_assert(std::size(english) == kLevels.size());
  const char* items[] = {"m2a", "m2b", "m2c"};
  static_assert(std::size(items) == kLevels.size());
  Form1 form(shared, scripted.platform(), dir.path());
  for (int kyu = 0; kyu < kLevelCount; ++kyu) {
    const Level& level = kLevels[kyu];
    QAction* item = form.findChild<QAction*>(QString::fromUtf8(items[kyu]));
    ASSERT_NE(item, nullptr) << items[kyu];
    EXPECT_EQ(item->text().toStdString(), inLanguage(level.name, english[kyu].name));
    item->trigger();
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("kaisi"))->text().toStdString(),
              inLanguage(level.startCaption, english[kyu].startCaption));
    const Form3 results(shared, scripted.platform(), dir.path(), nullptr);
    EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("kyub"))->text().toStdString(),
              inLanguage(level.name, english[kyu].name));
  }
}

TEST_F(LanguageTextsTest, RunTimeTextsTakeTheirNamesAndPlaces) {
  shared.sentaku = 3;  // Ｃ
  const Form4 keypad(shared, scripted.platform(), nullptr);
  EXPECT_EQ(keypad.findChild<QLabel*>(QStringLiteral("Label1"))->text().toStdString(),
            inLanguage("Ｃの座標を入力しなさい。", "Enter Ｃ's coordinates."));

  // Two times stored with 戻る, so that the new one takes the third place.
  for (const std::int16_t time : {100, 200}) {
    shared.kiroku = time;
    Form3 stored(shared, scripted.platform(), dir.path(), nullptr);
    stored.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stored.saving(); }));
  }
  shared.kiroku = 300;
  const Form3 results(shared, scripted.platform(), dir.path(), nullptr);
  EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("Label6"))->text().toStdString(),
            inLanguage(" 3番です。名前を入力して下さい。", "You're number 3! Enter your name:"));
  EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("namae_2"))->text().toStdString(),
            inLanguage("ここです！", "That's you!"));

  Form1 form(shared, scripted.platform(), dir.path());
  scripted.boxes.clear();
  form.findChild<QPushButton*>(QStringLiteral("sakusei"))->click();
  ASSERT_EQ(scripted.boxes.size(), 1u);
  EXPECT_EQ(
      scripted.boxes[0].text.toStdString(),
      inLanguage("アルファベットや鏡をセットしましょう。\r\nできたら「終」をクリックしてください。",
                 "Put A to E and the mirrors on the board.\r\nWhen you have finished, click "
                 "Go."));
  EXPECT_EQ(scripted.boxes[0].title.toStdString(), inLanguage("作成", "Build a Puzzle"));
  // The tool that box names.
  EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("kigou_7"))->text().toStdString(),
            inLanguage("終", "Go"));
}

}  // namespace
}  // namespace tavrelo::testing
