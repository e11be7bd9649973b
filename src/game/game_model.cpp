#include "game_model.h"

#include <utility>

#include "answer_check.h"
#include "generate.h"
#include "sight.h"
#include "text.h"

namespace tavrelo {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kToolPoints = 12;
constexpr double kSelectedPoints = 16;
constexpr int kFirstCreationRow = kMirrorSlash - 1;  // rows 5..7: ／, ＼ and 終

// Whole seconds from `start` to `now`, both times of day. The time of day starts again
// at midnight, so a difference that would round to a negative count is a game that
// crossed midnight, and a day is added before rounding. A difference just below zero
// is no crossing: a Start at x.6 s keeps x + 1 as its start, and the tick 0.2 s later
// must read 0, not a day. A game of a day or more shows its time less whole days.
std::int32_t elapsedSince(std::int32_t start, double now) {
  double seconds = now - start;
  if (roundHalfEven(seconds) < 0) seconds += kSecondsPerDay;
  return static_cast<std::int32_t>(roundHalfEven(seconds));
}

bool puts(Input s) { return s == Input::LeftButton || s == Input::PutKey; }
bool erases(Input s) { return s == Input::RightButton || s == Input::EraseKey; }

}  // namespace

// The engine's view of the screen: what it changes becomes the request's notice.
class GameModel::Notices : public Display {
 public:
  explicit Notices(GameModel& model) : model_(model) {}
  void cellChanged(int x, int y) override { model_.changes_.cell(x, y); }
  void kesu() override { model_.clear(); }
  void stopClock() override { model_.stopClock(); }

 private:
  GameModel& model_;
};

GameModel::GameModel(Module1& shared, UniformRandom random)
    : shared_(shared), random_(std::move(random)) {
  toolPoints_.fill(kToolPoints);
}

template <typename Rule>
Answer GameModel::request(Rule rule) {
  changes_ = {};
  const Answer answer = rule();
  if (changes_.any() && listener_) listener_(changes_);
  return answer;
}

Answer GameModel::press(Cell c, Input source) {
  return request([&] {
    if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
    if (!isInterior(c.x, c.y)) return Answer::refused(Unchanged::Border);
    return state_.creating() ? pressInCreation(c, source) : pressInPlay(c, source);
  });
}

// Any of the three buttons puts or moves the person, or opens its keypad on its own cell.
Answer GameModel::pressInPlay(Cell c, Input source) {
  if (source == Input::EraseKey) return Answer::refused(Unchanged::ErasesOnlyInCreation);
  if (source == Input::OtherButton) return Answer::refused(Unchanged::NotPlayButton);
  if (state_.seikai == 1) return Answer::refused(Unchanged::Solved);
  // The mirror tools and 終 are shown only in creation mode, which ends with Ａ chosen.
  const std::int16_t k = shared_.sentaku;
  const std::int16_t code = state_.ban[c.x][c.y];
  if (code == k && isPerson(k)) {
    box_ = Box::Keypad;
    return Answer{Move::OpenKeypad};
  }
  if (code != kEmpty || !isPerson(k)) return Answer::refused(Unchanged::Occupied);
  idou(c.x, c.y);
  return Answer{Move::PutPerson};
}

Answer GameModel::pressInCreation(Cell c, Input source) {
  const std::int16_t k = shared_.sentaku;
  // 終 after a refused finish has no record slot and lays nothing out.
  if (k == kFinishTool) return Answer::refused(Unchanged::FinishTool);
  const std::int16_t code = state_.ban[c.x][c.y];
  if (puts(source)) {
    if (code != kEmpty) return Answer::refused(Unchanged::Occupied);
    if (!isMirror(k)) {
      idou(c.x, c.y);
      return Answer{Move::PutPerson};
    }
    // Every press adds one more mirror; the row shows the last one put.
    put(c.x, c.y, k);
    state_.ichix[k - 1] = static_cast<std::int16_t>(c.x);
    state_.ichiy[k - 1] = static_cast<std::int16_t>(c.y);
    writeRow(k - 1, {plainDigits(c.x), plainDigits(c.y)});
    return Answer{Move::PutMirror};
  }
  if (!erases(source)) return Answer::refused(Unchanged::NotPlayButton);
  // Only a mirror tool erases, and only mirrors; the record and row emptied are the
  // selected tool's, whichever mirror stood there.
  if (!isMirror(code)) return Answer::refused(Unchanged::NoMirror);
  if (!isMirror(k)) return Answer::refused(Unchanged::NotMirrorTool);
  put(c.x, c.y, kEmpty);
  state_.ichix[k - 1] = 0;
  state_.ichiy[k - 1] = 0;
  writeRow(k - 1, {});
  return Answer{Move::EraseMirror};
}

Answer GameModel::chooseTool(int row) {
  return request([&] {
    if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
    if (row >= kFirstCreationRow && !creationTools_) return Answer::refused(Unchanged::ToolHidden);
    shared_.sentaku = static_cast<std::int16_t>(row + 1);
    // 終 is not among them: once pressed it keeps its 16-point type.
    for (int r = 0; r < kToolSlots; ++r) setToolSize(r, kToolPoints);
    setToolSize(row, kSelectedPoints);
    // The finish button is shown only in creation mode; it never hands a game in play over.
    if (row + 1 == kFinishTool && state_.creating()) return finish();
    return Answer{Move::ChooseTool};
  });
}

Answer GameModel::finish() {
  for (int r = 0; r < kPersonCount; ++r)
    if (state_.rows[r].x.empty()) {
      box_ = Box::AskForPersons;
      return Answer{Move::AskForPersons};
    }
  box_ = Box::HandOver;
  return Answer{Move::ShowHandOverBox};
}

// The made puzzle is set like a generated one, and its clock runs from zero.
Answer GameModel::handOver(double now) {
  creationTools_ = false;
  changes_.mode = true;
  Notices display(*this);
  display.kesu();
  miekata(state_, display, Hanteinomi::SetPuzzle);
  state_.ichix.fill(0);
  state_.ichiy.fill(0);
  select(kPersonA);
  state_.sakuseichu = 0;
  state_.seikai = 0;
  startClock(now);
  changes_.newPuzzle = true;
  return Answer{Move::HandOver};
}

Answer GameModel::start(double now) {
  return request([&] {
    if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
    if (state_.creating()) return Answer::refused(Unchanged::Creating);
    changes_.axes = true;
    state_.ichix.fill(0);
    state_.ichiy.fill(0);
    Notices display(*this);
    haichi(state_, shared_.kyu, display, random_);
    miekata(state_, display, Hanteinomi::SetPuzzle);
    select(kPersonA);
    startClock(now);
    changes_.newPuzzle = true;
    return Answer{Move::Start};
  });
}

Answer GameModel::chooseLevel(int kyu, double now) {
  if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
  shared_.kyu = static_cast<std::int16_t>(kyu);
  const Answer started = start(now);
  return started.reason == Unchanged::Creating ? Answer{Move::ChangeSetting} : started;
}

// In creation mode no puzzle starts, but the axes take the new numbering at once, so
// that the numbers beside the board are those the keypad and the check use.
Answer GameModel::chooseNumbering(std::int16_t jiku, double now) {
  if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
  shared_.jiku = jiku;
  const Answer started = start(now);
  if (started.reason != Unchanged::Creating) return started;
  return request([&] {
    changes_.axes = true;
    return Answer{Move::ChangeSetting};
  });
}

Answer GameModel::evaluate() {
  return request([&] {
    if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
    Notices display(*this);
    const Evaluation check = tavrelo::evaluate(state_, shared_, display);
    switch (check.guard) {
      case EvaluationGuard::Solved: return Answer::refused(Unchanged::Solved);
      case EvaluationGuard::RowEmpty: return Answer::refused(Unchanged::RowEmpty);
      case EvaluationGuard::Runs: break;
    }
    verdict_ = check.verdict;
    box_ = Box::Verdict;
    return Answer{Move::ShowVerdict};
  });
}

Answer GameModel::showList() {
  return request([&] {
    if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
    box_ = Box::Results;
    return Answer{Move::ShowResults};
  });
}

Answer GameModel::create() {
  return request([&] {
    if (box_ != Box::None) return Answer::refused(Unchanged::BoxOpen);
    state_.seikai = 0;
    state_.ban = Grid{};
    state_.viewsShown = false;  // the views of the game given up go with its board
    clear();
    state_.ichix.fill(0);
    state_.ichiy.fill(0);
    for (int r = 0; r < kPersonCount; ++r) setToolSize(r, kToolPoints);
    creationTools_ = true;
    changes_.mode = true;
    select(kPersonA);
    box_ = Box::CreationIntro;
    return Answer{Move::ShowCreationBox};
  });
}

Answer GameModel::boxClosed(double now) {
  return request([&] {
    const Box closed = std::exchange(box_, Box::None);
    switch (closed) {
      case Box::CreationIntro: state_.sakuseichu = 1; return Answer{Move::CreationOn};
      case Box::HandOver: return handOver(now);
      case Box::Verdict:
        if (!verdict_.solved()) break;
        box_ = Box::Results;
        return Answer{Move::ShowResults};
      case Box::Keypad: box_ = Box::Keypad; return Answer::refused(Unchanged::BoxOpen);
      case Box::None:
      case Box::AskForPersons:
      case Box::Results: break;
    }
    return Answer{Move::CloseBox};
  });
}

// Only a confirmed pair reaches the row: closed from its frame, the row keeps what it
// showed.
Answer GameModel::keypadClosed(bool confirmed) {
  return request([&] {
    if (box_ != Box::Keypad) return Answer::refused(Unchanged::BoxOpen);
    box_ = Box::None;
    if (!confirmed) return Answer{Move::CloseBox};
    writeRow(shared_.sentaku - 1, {plainDigits(shared_.nyuryokux), plainDigits(shared_.nyuryokuy)});
    return Answer{Move::WriteRow};
  });
}

Answer GameModel::tick(double now) {
  return request([&] {
    state_.keika = elapsedSince(state_.kaisijikan, now);
    changes_.clockTime = true;
    return Answer{Move::Tick};
  });
}

void GameModel::startClock(double now) {
  state_.kaisijikan = static_cast<std::int32_t>(roundHalfEven(now));
  clockRunning_ = true;
  changes_.clockRunning = true;
}

void GameModel::stopClock() {
  clockRunning_ = false;
  changes_.clockRunning = true;
}

// Moves the selected person's symbol to (x, y), an empty inner cell. Its record is
// (0, 0), not on the board, or the cell where it stands, which is emptied: every move,
// Start and creation mode keep it so.
void GameModel::idou(int x, int y) {
  const std::int16_t k = shared_.sentaku;
  const int slot = k - 1;
  const int ox = state_.ichix[slot];
  const int oy = state_.ichiy[slot];
  if (ox != 0 || oy != 0) put(ox, oy, kEmpty);
  state_.ichix[slot] = static_cast<std::int16_t>(x);
  state_.ichiy[slot] = static_cast<std::int16_t>(y);
  // In play the row keeps what was typed; in creation mode it shows the internal cell.
  if (state_.creating()) writeRow(slot, {plainDigits(x), plainDigits(y)});
  put(x, y, k);
}

void GameModel::put(int x, int y, std::int16_t code) {
  state_.ban[x][y] = code;
  changes_.cell(x, y);
}

void GameModel::writeRow(int row, CoordinateRow values) {
  state_.rows[row] = std::move(values);
  changes_.rows.set(row);
}

void GameModel::setToolSize(int row, double points) {
  toolPoints_[row] = points;
  changes_.tools = true;
}

void GameModel::select(std::int16_t tool) {
  shared_.sentaku = tool;
  setToolSize(tool - 1, kSelectedPoints);
}

// Row 7, the finish of creation mode, keeps its look. The board is drawn again from the
// state once the move is over.
void GameModel::clear() {
  changes_.allCells();
  for (int r = 0; r < kToolSlots; ++r) {
    writeRow(r, {});
    setToolSize(r, kToolPoints);
  }
}

}  // namespace tavrelo
