#pragma once
// Telling the player at start-up, before a game is played, that best times cannot be
// kept because the folder for them cannot be made.

#include <functional>
#include <iostream>

#include "platform.h"
#include "ranking_place.h"

namespace tavrelo {

// When `place` has a problem: one box naming the folder and the reason, and one line
// on `log`. False when there was something to report. `then` is called once the box
// has closed, at once when there was none.
bool reportUnkeptTimes(Platform& platform, const RankingPlace& place, std::function<void()> then,
                       std::ostream& log = std::cerr);

}  // namespace tavrelo
