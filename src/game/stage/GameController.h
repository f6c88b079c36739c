#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Animator;
class AudioSource;
class Bar;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
struct Prefab;
}  // namespace engine

namespace game {

class Boss_Controller;
class Gun_Enemy_Controller;
class Meele_Enemy_Controller;
class PlayerController;
class Player_Set_UI_Attack;

/// The battle scene's controller: start sequence, stage cycle, kills, loot,
/// boss entry, win, loss and pause. Found by the tag "GameController".
class GameController : public engine::Behaviour {
 public:
  static constexpr int kCoinPool = 10;
  static constexpr int kGemPool = 5;
  static constexpr int kBossTemplates = 38;
  static constexpr float kMeleePeriod = 0.8f;
  static constexpr float kGunPeriod = 2.0f;
  static constexpr float kPickUpLockout = 0.2f;
  static constexpr float kDeathLockout = 0.5f;
  static constexpr float kSummonLockout = 0.4f;
  static constexpr float kStageDelay = 5.0f;

  // Scene references and per-battle state, in the rules' order.
  std::vector<engine::SpriteRenderer*> map_Object_Render;
  std::vector<std::string> map_1_Sprites, map_2_Sprites, map_3_Sprites, map_4_Sprites,
      map_5_Sprites;
  std::vector<std::string> arena_Map_Sprites;
  int32_t random_Map_Score = 0;
  const engine::Prefab* rykon_Object = nullptr;
  const engine::Prefab* veydo_Object = nullptr;
  const engine::Prefab* malvek_Object = nullptr;
  int32_t character_Selected = 0;
  Player_Set_UI_Attack* player_Set_UI_Csript = nullptr;
  engine::Animator* stage_Ui_Ani = nullptr;
  engine::Text* stage_Text = nullptr;
  engine::AudioSource* audi = nullptr;
  std::array<std::string, 2> clip_Audi{};
  engine::AudioSource* enemy_Death = nullptr;
  bool isEnemy_Death = false;
  float time_Enemy_Death = 0;
  engine::GameObject* uiCanvas = nullptr;
  engine::GameObject* pauseConvas = nullptr;
  engine::GameObject* gameoverCanvas = nullptr;
  engine::GameObject* gameover_Object = nullptr;
  engine::GameObject* levelCompoleteCanvas = nullptr;
  engine::GameObject* level_Conpokete_Object = nullptr;
  std::array<engine::GameObject*, 2> set_LevelCompoleteCanvas_Boss{};
  std::array<engine::GameObject*, 2> set_Level_Conpokete_Object_Boss{};
  std::array<engine::Text*, 2> earnGold{}, bouns_gold_Text{}, earnGem{}, bouns_Gem_Text{};
  std::array<engine::Text*, 3> earn_Gold_Boss_Enemy{}, bouns_Gold_Boss_Enemy_Text{},
      earn_Gem_Boss_Enemy{}, bouns_Gem_Boss_Enemy_Text{};
  engine::Text* earn_Duel_Point_Text = nullptr;
  engine::Text* bouns_Duel_Point_Text = nullptr;
  int32_t battle_Arena_Value = 0;
  int32_t currentGold = 0;
  int32_t totalGold = 0;
  int32_t bouns_Gold = 0;
  int32_t gold_Per_Coin = 0;
  int32_t current_Gem = 0;
  int32_t total_Gem = 0;
  int32_t bouns_Gem = 0;
  int32_t gem_Per_Pick_Up = 0;
  int32_t current_Duel_Point = 0;
  int32_t total_Duel_Point = 0;
  int32_t bouns_Duel_Point = 0;
  std::vector<const engine::Prefab*> meel_Enemy_Peafabs;
  std::vector<const engine::Prefab*> gun_Enemy_Peafabs;
  std::vector<engine::GameObject*> melee_Start_Enemy_Object;
  std::vector<engine::GameObject*> melee_Current_Enemy_Object;
  std::vector<Meele_Enemy_Controller*> melee_Enemy_Control;
  float time_Spawm_Melee_Enemy = 0;
  int32_t number_Melee_Enemy_Spawm = 0;
  int32_t current_Melee_Enemy_Spawm = 0;
  int32_t random_Melee_Enemy_Spawm = 0;
  std::vector<engine::GameObject*> gun_Start_Enemy_Object;
  std::vector<engine::GameObject*> gun_Current_Enemy_Object;
  std::vector<Gun_Enemy_Controller*> gun_Enemy_Control;
  float time_Spawm_Gun_Enemy = 0;
  int32_t number_Gun_Enemy_Spawm = 0;
  int32_t current_Gun_Enemy_Spawm = 0;
  int32_t random_Gun_Enemy_Spawm = 0;
  /// Stages cleared in this battle.
  static int32_t& current_State(engine::Engine& engine);
  float time_Next_State = 0;
  float time_Need_To_Next_State = 0;
  bool is_State_Action = false;
  int32_t number_Compalete_Enemy_Spawm = 0;
  /// Number of the next enemy draw-order layer ("Enemy N").
  static int32_t& number_sortingLayer_Enemy(engine::Engine& engine);
  bool is_Compalete_Spawm_Enemy = false;
  int32_t number_Enemy_death = 0;
  int32_t enemy_Dame = 0;
  int32_t boss_Dame = 0;
  int32_t boss_Skill_1_Dame = 0;
  int32_t boss_Skill_2_Dame = 0;
  int32_t boss_Skill_3_Dame = 0;
  float time_PickUp_Coin = 0;
  bool isPick_Up_Coin = false;
  const engine::Prefab* gold_Coin_Peafabs = nullptr;
  const engine::Prefab* gem_Peafabs = nullptr;
  std::array<engine::GameObject*, kCoinPool> gold_Coin_Object{};
  int32_t score_Spawn_Coin = 0;
  std::array<engine::GameObject*, kGemPool> gem_Object{};
  int32_t score_Spawn_Gem = 0;
  int32_t random_Spawn_Coin = 0;
  int32_t random_Spawn_Gem = 0;
  engine::AudioSource* summon_Enemy = nullptr;
  float time_Summon_Enemy = 0;
  bool is_Summon_Enemy = false;
  /// The battle is frozen: opening banner, player dead, or a level won without a boss.
  bool isLost_Win = false;
  int32_t currentLevel = 0;
  std::array<const engine::Prefab*, kBossTemplates> bossGame_Peafabs{};
  engine::GameObject* boss_Object = nullptr;
  Boss_Controller* boss_Con = nullptr;
  engine::GameObject* boss_Slider_Object = nullptr;
  engine::Bar* boss_Slider = nullptr;
  engine::Text* boss_Text_Health = nullptr;
  std::array<std::string, kBossTemplates> icon_Boss_Sprite{};
  engine::Image* icon_Boss_Image = nullptr;
  engine::Vec3 spawn_bot_Pos{100, 100, 0};
  engine::Text* begin_Stage_Text = nullptr;
  /// The player's character in the running battle.
  static engine::GameObject*& player_target(engine::Engine& engine);
  PlayerController* player_Con = nullptr;
  /// A win is pending: the player can no longer be hurt and the game cannot be paused.
  bool is_Wait_To_win_Game = false;
  int32_t monter_Killed = 0;
  int32_t arena_Health_Boss = 0;
  /// 0 in a level or arena battle; 1..11 makes this the boss ladder's fight of that step (set by
  /// the Play_Boss scene): the step's boss alone, and a win raises "BOSS_LV".
  int32_t ladder_step = 0;

  std::string_view class_name() const override { return "GameController"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  /// The start sequence runs when the scene's objects are woken.
  void awake() override;
  void update(float dt) override;
  void on_application_pause(bool paused) override;

  void Load_Character();
  void Set_UP_Level();
  void Load_Map();
  void Add_Reset_Enemy_State();
  void State_Set_Up();
  /// Boss 1..18; any other number does nothing.
  void Add_Boss(int32_t number_Boss);
  /// One counted enemy death.
  void Add_Exp_Player_Pet();
  void Spawn_Gold_Coin(engine::Vec3 position);
  void Spawn_Gem(engine::Vec3 position);
  void Add_Coin();
  void Add_Gem();
  void Add_Death_Sound();
  void Add_Summon_Enemy_Sound();
  void Add_Void_Win();
  void CheckWin();
  void CheckLost();
  void PauseGame();
  void ResumeGame();

 private:
  void release(std::vector<engine::GameObject*>& list, float& timer, float period,
               int32_t& released, int32_t quota, int32_t& drawn, float dt);
  void start_stage(const std::string& banner);
  void win_level();
  void set_up_arena();
  void set_up_level_battle();
  void set_up_ladder();
  engine::GameObject* create_boss(int32_t index, engine::Vec3 at);
  engine::GameObject* create_enemy(const std::vector<const engine::Prefab*>& looks, int32_t health);
  void show_boss_bar();
  void give_boss_health(int32_t health);
};

}  // namespace game
