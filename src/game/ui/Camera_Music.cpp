/*
 * Keeps the mixer preset, the button's sprite and the saved "MUTE" value in step: awake applies
 * the saved value, and OnMusic flips it, applies it and stores it.
 */
#include "game/ui/Camera_Music.h"

#include "engine/engine.h"
#include "game/save/Save_Keys.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.01f;
}

const engine::HandlerTable& Camera_Music::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Camera_Music, OnMusic)};
  return table;
}

void Camera_Music::show(const std::string& preset, const std::string& sprite) {
  if (musicImage) musicImage->set_sprite(sprite);
  engine().mixer().transition_to(preset, kFadeSeconds);
}

void Camera_Music::awake() {
  isMute = engine().prefs().get(std::string(keys::MUTE));
  // Values other than 0 and 1 change neither sound nor sprite.
  if (isMute == 0)
    show(nomar, spriteNomar);
  else if (isMute == 1)
    show(Mute, spriteMute);
}

void Camera_Music::OnMusic() {
  if (isMute == 1) {
    show(nomar, spriteNomar);
    isMute = 0;
  } else if (isMute == 0) {
    show(Mute, spriteMute);
    isMute = 1;
  } else {
    // With such a value the switch does nothing, and the stored setting is not overwritten.
    return;
  }
  auto& prefs = engine().prefs();
  prefs.set(std::string(keys::MUTE), isMute);
  // Written out at once, so the choice does not wait for a later save.
  prefs.flush();
}

void Camera_Music::inspect(engine::Inspector& out) const {
  out.field("isMute", isMute);
  out.field("sound", engine().mixer().current());
  out.field("sprite", musicImage ? musicImage->shown_sprite_name() : "");
}

}  // namespace game
