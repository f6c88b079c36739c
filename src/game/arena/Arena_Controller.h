#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Transform;
}  // namespace engine

namespace game {

/// What the boss panel shows for a rank: the reward the battle pays for a win
/// there, and the rank's letter in its colour.
struct ArenaRank {
  int32_t do_Kho_Game;
  std::string_view gem_Reward;
  std::string_view gold_Reward;
  std::string_view letter;
  engine::Color color;
};

/// The four ranks, B to SS, in `do_Kho_Game` order.
inline constexpr ArenaRank kArenaRanks[] = {
    {1, "+70", "+500", "B", {0, 1, 0, 1}},
    {2, "+100", "+700", "A", {1, 1, 0, 1}},
    {3, "+150", "+1000", "S", {1, 0.75f, 0, 1}},
    {4, "+200", "+1500", "SS", {1, 0, 0, 1}},
};

/// The row of rank 1..4; nullptr for any other value.
const ArenaRank* arena_rank(int32_t do_Kho_Game);

/// The arena screen's controller: sells one boss fight for duel points.
class Arena_Controller : public engine::Behaviour {
 public:
  static constexpr int32_t kPrice = 50;

  // Scene references and state, in the rules' order.
  engine::GameObject* chon_Do_Kho_Object = nullptr;
  engine::Animator* chon_Do_Kho_Animator = nullptr;
  engine::GameObject* chon_Enemy_Object = nullptr;
  engine::Animator* chon_Enemy_Animator = nullptr;
  engine::Transform* chon_Enemy_Rect = nullptr;
  std::vector<std::string> sprite_enemy_Boss;
  engine::Image* enemy_Boss_Icon_Image = nullptr;
  int32_t random_Enemy_Boss = 0;
  /// Arena boss index 0..37.
  static int32_t& enemy_Boss_Number_Chose(engine::Engine& engine);
  /// Arena rank: 1 B, 2 A, 3 S, 4 SS.
  static int32_t& set_Do_Kho_Game(engine::Engine& engine);
  int32_t do_Kho_Game = 0;
  std::vector<engine::GameObject*> return_Home_Object;
  engine::Text* reward_Gem_Value_text = nullptr;
  engine::Text* reward_Ggold_Value_text = nullptr;
  engine::GameObject* total_Gold_Object = nullptr;
  int32_t total_Gold_Value = 0;
  engine::Text* gold_Value_text = nullptr;
  engine::GameObject* total_Gem_Object = nullptr;
  int32_t total_Gem_Value = 0;
  engine::Text* gem_Value_text = nullptr;
  engine::GameObject* total_Duel_Point_Object = nullptr;
  int32_t total_Duel_Point_Value = 0;
  engine::Text* duel_Point_Value_text = nullptr;
  int32_t need_Duel_Point_To_Fight_Boss = 0;
  engine::Text* boss_Ranking_Text = nullptr;
  /// The next "Play" battle is an arena fight.
  static bool& is_Boss_Or_Monter_Level(engine::Engine& engine);

  std::string_view class_name() const override { return "Arena_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  void awake() override;

  void Rank_B();
  void Rank_A();
  void Rank_S();
  void Rank_SS();
  void Set_Touch_To_Play();
  void Return_Chon_Do_Kho_Game();
  void Set_Chon_Do_Kho_End();
  void Set_Chon_Boss_Random();
  void Set_Chon_Boss_Image();
  void Set_Disable_Gem_Gold_Object();
  void Set_Chon_Boss_End();

  /// The fight is paid for: the selection runs and nothing turns it back.
  bool paid() const { return paid_; }

 private:
  void choose_rank(int32_t rank);
  bool paid_ = false;
  engine::AnimatorParam end_chanller_, touch_play_, end_chose_enemy_;
};

}  // namespace game
