#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
struct Prefab;
}  // namespace engine

namespace content {

// The battle's actors are templates named after their looks in the art kit:
// "Rykon", "Veydo", "Malvek"; the melee and ranged enemy looks; "Boss_01" .. "Boss_38".
struct BattleCast {
  const engine::Prefab* rykon = nullptr;
  const engine::Prefab* veydo = nullptr;
  const engine::Prefab* malvek = nullptr;
  std::vector<const engine::Prefab*> melee;
  std::vector<const engine::Prefab*> gun;
  std::vector<const engine::Prefab*> bosses;  // 38, by boss number - 1
  std::vector<std::string> boss_portraits;    // the same order
};

/// The registered templates of the cast; one not registered is left out (an
/// empty slot) and named in the engine's log, once per run.
BattleCast find_battle_cast(engine::Engine& engine);

}  // namespace content
