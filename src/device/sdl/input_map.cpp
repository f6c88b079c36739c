#include "device/sdl/input_map.h"

#include <SDL.h>

namespace device {

using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;

namespace {

enum HolderKind : uint64_t { Keyboard = 1, PadButton = 2, PadStick = 3 };

uint64_t holder(HolderKind kind, uint32_t device, uint32_t code) {
  return (uint64_t(kind) << 60) | (uint64_t(device) << 20) | (code & 0xfffff);
}
HolderKind kind_of(uint64_t h) { return HolderKind(h >> 60); }
uint32_t device_of(uint64_t h) { return uint32_t((h >> 20) & 0xffffffffu); }

// Stick travel that presses a direction, and the smaller one that lets it go,
// so a thumb resting near the threshold does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 11000;
// Where a pointer lifts when it is cancelled rather than released by the player.
constexpr engine::Vec2 kOffCanvas{-1, -1};

struct KeyRow {
  SDL_Keycode code;
  Key key;
};
constexpr KeyRow kKeyTable[] = {
    {SDLK_o, Key::O},
    {SDLK_h, Key::H},
    {SDLK_j, Key::J},
    {SDLK_k, Key::K},
    {SDLK_l, Key::L},
    {SDLK_SPACE, Key::Space},
    {SDLK_a, Key::A},
    {SDLK_d, Key::D},
    {SDLK_t, Key::T},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
};

struct ButtonRow {
  SDL_GameControllerButton button;
  Key key;
};
constexpr ButtonRow kPadTable[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::O},
    {SDL_CONTROLLER_BUTTON_B, Key::Space},
    {SDL_CONTROLLER_BUTTON_X, Key::H},
    {SDL_CONTROLLER_BUTTON_Y, Key::J},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::K},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::L},
    {SDL_CONTROLLER_BUTTON_START, Key::Escape},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::A},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::D},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::T},
};

}  // namespace

std::optional<Key> InputMapper::key_for_keycode(int32_t keycode) {
  for (const auto& row : kKeyTable)
    if (row.code == keycode) return row.key;
  return std::nullopt;
}

std::optional<Key> InputMapper::key_for_button(int button) {
  for (const auto& row : kPadTable)
    if (row.button == button) return row.key;
  return std::nullopt;
}

void InputMapper::hold(Key key, uint64_t who, bool down, engine::Input& input) {
  auto& set = holders_[static_cast<size_t>(key)];
  bool was_held = !set.empty();
  if (down)
    set.insert(who);
  else
    set.erase(who);
  if (was_held != !set.empty()) input.queue_key(key, !set.empty());
}

void InputMapper::lift_pointer(int64_t id, engine::Input& input) {
  input.queue_pointer({id, PointerPhase::Up, kOffCanvas});
}

bool InputMapper::handle(const SDL_Event& e, engine::Input& input, const Letterbox& box) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      auto key = key_for_keycode(e.key.keysym.sym);
      if (!key) return false;
      hold(*key, holder(Keyboard, 0, uint32_t(e.key.keysym.sym)), e.type == SDL_KEYDOWN, input);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches reach us as fingers; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        auto at = box.to_canvas_inside(float(e.button.x), float(e.button.y));
        if (!at || mouse_down_) return false;
        mouse_down_ = true;
        input.queue_pointer({0, PointerPhase::Down, *at});
      } else {
        // A press that began on the picture always ends, wherever the mouse is now.
        if (!mouse_down_) return false;
        mouse_down_ = false;
        input.queue_pointer(
            {0, PointerPhase::Up, box.to_canvas(float(e.button.x), float(e.button.y))});
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return false;
      input.queue_pointer(
          {0, PointerPhase::Move, box.to_canvas(float(e.motion.x), float(e.motion.y))});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      auto key = std::make_pair(int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId));
      float px = e.tfinger.x * float(box.point_w), py = e.tfinger.y * float(box.point_h);
      auto it = fingers_.find(key);
      if (e.type == SDL_FINGERDOWN) {
        auto at = box.to_canvas_inside(px, py);
        if (!at || it != fingers_.end()) return false;
        int64_t id = next_pointer_++;
        fingers_[key] = id;
        input.queue_pointer({id, PointerPhase::Down, *at});
        return true;
      }
      if (it == fingers_.end()) return false;
      PointerPhase phase = e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
      input.queue_pointer({it->second, phase, box.to_canvas(px, py)});
      if (phase == PointerPhase::Up) fingers_.erase(it);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto key = key_for_button(e.cbutton.button);
      if (!key) return false;
      hold(*key, holder(PadButton, uint32_t(e.cbutton.which), e.cbutton.button),
           e.type == SDL_CONTROLLERBUTTONDOWN, input);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return false;
      int& dir = stick_[e.caxis.which];
      int v = e.caxis.value;
      int next = dir;
      if (v <= -kStickPress)
        next = -1;
      else if (v >= kStickPress)
        next = 1;
      else if ((dir < 0 && v > -kStickRelease) || (dir > 0 && v < kStickRelease))
        next = 0;
      if (next != dir) {
        uint64_t who = holder(PadStick, uint32_t(e.caxis.which), 0);
        if (dir != 0) hold(dir < 0 ? Key::A : Key::D, who, false, input);
        if (next != 0) hold(next < 0 ? Key::A : Key::D, who, true, input);
        dir = next;
      }
      return true;
    }
    default:
      return false;
  }
}

void InputMapper::release_all(engine::Input& input) {
  for (size_t k = 0; k < kKeys; ++k) {
    if (holders_[k].empty()) continue;
    holders_[k].clear();
    input.queue_key(static_cast<Key>(k), false);
  }
  stick_.clear();
  if (mouse_down_) lift_pointer(0, input);
  mouse_down_ = false;
  for (auto& [finger, id] : fingers_) lift_pointer(id, input);
  fingers_.clear();
}

void InputMapper::forget_controller(int32_t instance_id, engine::Input& input) {
  for (size_t k = 0; k < kKeys; ++k) {
    auto& set = holders_[k];
    bool was_held = !set.empty();
    for (auto it = set.begin(); it != set.end();) {
      bool pad = kind_of(*it) == PadButton || kind_of(*it) == PadStick;
      it = pad && device_of(*it) == uint32_t(instance_id) ? set.erase(it) : std::next(it);
    }
    if (was_held && set.empty()) input.queue_key(static_cast<Key>(k), false);
  }
  stick_.erase(instance_id);
}

}  // namespace device
