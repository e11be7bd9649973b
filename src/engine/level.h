#pragma once
// The levels, one row each: how many two-sided mirrors the generator lays out, and the
// words the windows show for it. The words are the game's own Japanese; the windows look
// them up translated in kLevelContext.

#include <array>

#include "translatable.h"

namespace tavrelo {

struct Level {
  const char* name;          // the level menu's item and the results window's 級
  const char* startCaption;  // 開始 while the level is chosen
  int mirrors;
};

inline constexpr char kLevelContext[] = "tavrelo::Level";
inline constexpr std::array kLevels = {
    Level{TAVRELO_TRANSLATABLE("tavrelo::Level", "初級"),
          TAVRELO_TRANSLATABLE("tavrelo::Level", "開始：初級"), 3},
    Level{TAVRELO_TRANSLATABLE("tavrelo::Level", "中級"),
          TAVRELO_TRANSLATABLE("tavrelo::Level", "開始：中級"), 8},
    Level{TAVRELO_TRANSLATABLE("tavrelo::Level", "上級"),
          TAVRELO_TRANSLATABLE("tavrelo::Level", "開始：上級"), 13},
};
inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

}  // namespace tavrelo
