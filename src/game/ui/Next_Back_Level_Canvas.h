#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
struct AsyncLoad;
}  // namespace engine

namespace game {

/// The level-select pages, on the object tagged "MainCamera": page arrows,
/// the loading screen and the battle's start.
class Next_Back_Level_Canvas : public engine::Behaviour {
 public:
  static constexpr int kPages = 9;
  /// Page p holds the buttons of levels 10p + 1 to 10p + 10.
  std::array<engine::GameObject*, kPages> Level_Island{};
  engine::GameObject* next_Object = nullptr;
  engine::GameObject* back_Object = nullptr;
  int32_t score_Island_Level = 0;
  int32_t level_Game = 0;
  engine::GameObject* levelLoadScene = nullptr;

  std::string_view class_name() const override { return "Next_Back_Level_Canvas"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void update(float dt) override;
  void inspect(engine::Inspector& out) const override;

  void Next_Level_Island();
  void Back_Level_Island();
  void Play_Game();
  void Load_Game();

 private:
  void show_page();
  void LevelLoad();
  std::shared_ptr<engine::AsyncLoad> level_load_;
};

}  // namespace game
