// From an evaluation's 正解 to the name in the ranking file, with the engine's own
// answer check and a display that opens Form3 as the main window does.
#include "answer_check.h"
#include "board_rows.h"
#include "form3_harness.h"
#include "name_codec.h"
#include "ranking_fixtures.h"
#include "sight.h"
#include "typed_rows.h"

namespace tavrelo::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Keeps the title of each message box and answers showResults with a real Form3 run through the
// platform, so the whole road is tested without a main window.
class ResultsDisplay : public TypedRowsDisplay {
 public:
  ResultsDisplay(Module1& shared, Platform& platform, QString directory)
      : shared_(shared), platform_(platform), directory_(std::move(directory)) {}

  std::vector<std::string> titles;

  void messageBox(std::string_view, int, std::string_view title) override {
    titles.emplace_back(title);
  }
  // The form is local and destroyed before this returns, so anything a test wants from the window
  // must be read inside onModal.
  void showResults() override {
    Form3 form(shared_, platform_, directory_, nullptr);
    platform_.showModal(form);
  }

 private:
  Module1& shared_;
  Platform& platform_;
  QString directory_;
};

TEST_F(Form3Test, ANameTypedAfterASolvedPuzzleIsStoredInItsCategory) {
  shared.kyu = 1;
  shared.jiku = 5;  // category 4: records 21..25
  GameState state;
  ResultsDisplay display(shared, scripted.platform(), dir.path());
  state.ban = boardFromRows({"......E.", "..D.....", "........", "....B...", ".../....", ".A......",
                             "......C.", "........"});
  // Copied before miekata runs, so the persons put back do not depend on what it leaves on the
  // board.
  const Grid puzzle = state.ban;
  miekata(state, display, Hanteinomi::SetPuzzle);
  restorePersons(state, puzzle, shared.jiku);
  state.keika = 187;

  bool shownAsNew = false;
  // Runs in place of exec(), so it has to show the dialog itself, and it reads the label before
  // the name is committed.
  scripted.onModal = [&](QDialog& dialog) {
    dialog.show();
    shownAsNew = labelText(dialog, u"namae_0"_s) == u"ここです！"_s;
    commitText(nameEntry(dialog), u"鈴木"_s);
    press(dialog, "Command1");
  };
  evaluate(state, shared, display);

  EXPECT_EQ(display.titles, std::vector<std::string>{"正解"});
  EXPECT_TRUE(shownAsNew);
  QByteArray expected = repeated(recordBytes("", 3600), 30);
  // Offset 240 skips 20 records and lands on record 21, the first of category 4; 187 is stored as
  // BB 00.
  expected.replace(12 * 20, 12, recordBytes(encodeName(u"鈴木"_s).value(), 187));
  EXPECT_EQ(readBytes(path()).toHex(' '), expected.toHex(' '));
  EXPECT_EQ(shared.kiroku, 0);
  EXPECT_EQ(shared.kojin[4][0], 187);
  EXPECT_EQ(state.seikai, 1);
  EXPECT_EQ(openHandles(path()), 0);
}

}  // namespace
}  // namespace tavrelo::testing
