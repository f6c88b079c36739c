#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Rigidbody;
class SpriteRenderer;
struct SpriteRecipe;
}  // namespace engine

namespace game {

/// The body burst: loose pieces a death throws up, lets fall and freezes.
class Enemy_Exploy : public engine::Behaviour {
 public:
  static constexpr int kPieceCount = 10;
  static constexpr int kSkinCount = 7;
  static constexpr int kSkinSprites = 6;
  using Skin = std::array<const engine::SpriteRecipe*, kSkinSprites>;

  // 1..7 picks a skin; any other value keeps the template's sprites.
  int32_t score_Enemy_Skin = 0;
  std::vector<engine::GameObject*> enemy_Object;
  std::array<engine::SpriteRenderer*, kPieceCount> enemy_Sprite_Render{};
  Skin enemy_Skin_1{}, enemy_Skin_2{}, enemy_Skin_3{}, enemy_Skin_4{}, enemy_Skin_5{},
      enemy_Skin_6{}, enemy_Skin_7{};
  std::vector<engine::Rigidbody*> rb;
  engine::Vec2 number_Fore{};
  // Which force pattern the next piece gets, 0..3; carries over between bursts.
  int32_t random_Number = 0;

  std::string_view class_name() const override { return "Enemy_Exploy"; }
  void awake() override;
  void inspect(engine::Inspector& out) const override;

  void Add_Skin_Enemy();
  void Add_fore_Enemy_Exploy();
  void Add_Iskimetic_Enemy();
  void Reset_Enemy_Exploy();

 private:
  void gather_pieces();
};

}  // namespace game
