#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace game {
class Ui_Hp_Controller;
}

namespace content::looks {

/// Keeps the battle's damage numbers apart: a number that pops is stacked
/// upward or fanned out until it covers none that still shows, and a critical
/// one wears its badge. It moves only the numbers' lift, never their place in
/// the rules, and draws nothing from the game's random sequence.
class NumberBoard : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "NumberBoard"; }
  void awake() override;
  void late_update(float dt) override;

 private:
  struct Entry {
    game::Ui_Hp_Controller* number;
    engine::GameObject* lift;
    engine::GameObject* mark_object;
    engine::SpriteRenderer* mark;
    uint32_t pops;
    engine::Vec2 centre;  // where it was put at its pop, world units
    engine::Vec2 half;    // half its size
    float rise_rate;      // world units per second it climbs
    double born;
  };
  void collect();
  void place(Entry& e);
  engine::Vec2 centre_now(const Entry& e) const;

  std::vector<Entry> entries_;
  size_t seen_objects_ = 0;
  double clock_ = 0;
};

}  // namespace content::looks
