// From an evaluation's 正解 to the name in the ranking file, with the engine's own
// answer check, and Form3 opened after a right answer as the main window opens it.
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

TEST_F(Form3Test, ANameTypedAfterASolvedPuzzleIsStoredInItsCategory) {
  shared.kyu = 1;
  shared.jiku = 5;  // category 4: records 21..25
  GameState state;
  TypedRowsDisplay display;
  state.ban = boardFromRows({"......E.", "..D.....", "........", "....B...", ".../....", ".A......",
                             "......C.", "........"});
  const Grid puzzle = state.ban;
  miekata(state, display, Hanteinomi::SetPuzzle);
  restorePersons(state, puzzle, shared.jiku);
  state.keika = 187;

  bool shownAsNew = false;
  scripted.onModal = [&](QDialog& dialog) {
    dialog.show();
    shownAsNew = labelText(dialog, u"namae_0"_s) == u"ここです！"_s;
    commitText(nameEntry(dialog), u"鈴木"_s);
    press(dialog, "Command1");
  };
  const Evaluation check = evaluate(state, shared, display);
  ASSERT_EQ(check.guard, EvaluationGuard::Runs);
  ASSERT_TRUE(check.verdict.solved());
  scripted.platform().showModal(new Form3(shared, scripted.platform(), dir.path(), nullptr), {});

  EXPECT_TRUE(shownAsNew);
  QByteArray expected = repeated(recordBytes("", 3600), 30);
  expected.replace(12 * 20, 12, recordBytes(encodeName(u"鈴木"_s).value(), 187));
  EXPECT_EQ(readBytes(path()).toHex(' '), expected.toHex(' '));
  EXPECT_EQ(shared.kiroku, 0);
  EXPECT_EQ(shared.kojin[4][0], 187);
  EXPECT_EQ(state.seikai, 1);
  EXPECT_EQ(openHandles(path()), 0);
}

}  // namespace
}  // namespace tavrelo::testing
