#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Upgrades_Shop;

/// The follow-rewards panel: two one-time gem rewards, and the button that
/// starts a rewarded video whose end pays the hub's video gems.
class Video_Like_Controller : public engine::Behaviour {
 public:
  Upgrades_Shop* up_Shop_Con = nullptr;
  engine::Text* like_Google_Text = nullptr;
  int32_t is_Like_Google = 0;
  engine::Text* like_Youtube_Text = nullptr;
  int32_t is_Like_Youtube = 0;

  /// Ours: the "watch a video" button, interactable only while a video is ready.
  engine::Button* watch_video_button = nullptr;
  /// Ours: the video-channel button, which does nothing once its reward is taken.
  engine::Button* like_youtube_button = nullptr;

  std::string_view class_name() const override { return "Video_Like_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void on_enable() override;
  void update(float dt) override;
  void inspect(engine::Inspector& out) const override;

  void Like_Youtube();
  void Like_Google();
  /// Ours: starts a rewarded video; watched to its end it calls `Add_Video_Gem`.
  void watch_video();

 private:
  void refresh_buttons();
  // Lives as long as this panel: a video that ends after the scene has gone pays nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
