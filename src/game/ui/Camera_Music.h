#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Image;
}

namespace game {

/// The mute switch: applies "MUTE" when its scene starts and toggles it.
class Camera_Music : public engine::Behaviour {
 public:
  /// Mixer presets: normal sound and silence.
  std::string nomar = "Normal";
  std::string Mute = "Silent";
  int32_t isMute = 0;
  std::string spriteNomar;
  std::string spriteMute;
  engine::Image* musicImage = nullptr;

  std::string_view class_name() const override { return "Camera_Music"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void inspect(engine::Inspector& out) const override;

  void OnMusic();

 private:
  void show(const std::string& preset, const std::string& sprite);
};

}  // namespace game
