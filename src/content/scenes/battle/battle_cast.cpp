/*
 * Looks up the prefab of every player, enemy and boss look by name and gathers them for the
 * battle. Names that are not found collect in one string, so a single log line can report them
 * together.
 */
#include "content/scenes/battle/battle_cast.h"

#include "content/art/looks.h"
#include "engine/engine.h"

namespace content {

namespace {

const engine::Prefab* find_template(engine::Engine& engine, const std::string& name,
                                    std::string& missing) {
  const engine::Prefab* found = engine.resources().find_prefab(name);
  if (!found) missing += (missing.empty() ? "" : ", ") + name;
  return found;
}

}  // namespace

BattleCast find_battle_cast(engine::Engine& engine) {
  BattleCast cast;
  std::string missing;
  auto players = art::player_looks();
  cast.rykon = find_template(engine, players[0].name, missing);
  cast.veydo = find_template(engine, players[1].name, missing);
  cast.malvek = find_template(engine, players[2].name, missing);
  for (const auto& look : art::melee_enemy_looks())
    if (auto* p = find_template(engine, look.name, missing)) cast.melee.push_back(p);
  for (const auto& look : art::ranged_enemy_looks())
    if (auto* p = find_template(engine, look.name, missing)) cast.gun.push_back(p);
  for (const auto& look : art::boss_looks()) {
    // Pushed even when null, unlike the melee and gun lists: a gap must keep its slot, or later
    // bosses and their portraits would no longer sit at boss number - 1.
    cast.bosses.push_back(find_template(engine, look.name, missing));
    cast.boss_portraits.push_back("UI/Portrait_" + std::string(look.name));
  }
  if (!missing.empty() && engine.resources().first_report_of_missing("battle cast"))
    engine.log("Play: these templates are not registered, the battle goes without them: " +
               missing);
  return cast;
}

}  // namespace content
