#pragma once
#include <cstdint>

namespace content {

/// What a level button shows beside its number.
struct LevelMarks {
  bool boss = false;    ///< a boss closes the level
  bool won = false;     ///< beaten before: "LEVELS" is past it
  bool newest = false;  ///< the level to beat next
};

/// The marks of `level` when "LEVELS" (the highest unlocked level) is `levels`.
LevelMarks level_marks(int32_t level, int32_t levels);

}  // namespace content
