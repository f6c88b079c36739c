/*
 * Compares a level with the highest unlocked one: with `levels` at 5, level 4 is won, 5 is newest
 * and 6 is neither.
 */
#include "content/scenes/level/level_marks.h"

#include "game/stage/Level_Table.h"

namespace content {

LevelMarks level_marks(int32_t level, int32_t levels) {
  LevelMarks m;
  if (level < 1 || level > game::kLevelCount) return m;
  m.boss = game::boss_level_row(level) != nullptr;
  m.won = level < levels;
  m.newest = level == levels;
  return m;
}

}  // namespace content
