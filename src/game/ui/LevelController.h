#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Next_Back_Level_Canvas;

/// One level button of the level-select pages.
class LevelController : public engine::Behaviour {
 public:
  engine::GameObject* camera_Next_Canvas = nullptr;
  Next_Back_Level_Canvas* next_Back_Level_Script = nullptr;
  /// Level chosen on the level-select page, 1..90; read by the battle.
  static int32_t& this_Level(engine::Engine& engine);
  int32_t level = 0;
  engine::Button* thisButton = nullptr;
  engine::Text* text_level = nullptr;
  std::string unLockSprite;
  std::string lockSprite;
  engine::Image* thisImage = nullptr;

  std::string_view class_name() const override { return "LevelController"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void inspect(engine::Inspector& out) const override;

  void OnClickButton();
};

}  // namespace game
