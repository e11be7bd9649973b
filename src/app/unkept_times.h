#pragma once
// Telling the player at start-up, before a game is played, that best times cannot be
// kept because the folder for them cannot be made.

#include <iostream>

#include "platform.h"
#include "ranking_place.h"

namespace tavrelo {

// When `place` has a problem: one box naming the folder and the reason, and one line
// on `log`. False when there was something to report.
bool reportUnkeptTimes(Platform& platform, const RankingPlace& place,
                       std::ostream& log = std::cerr);

}  // namespace tavrelo
