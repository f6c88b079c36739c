/*
 * Turns SDL keyboard, mouse, touch and game controller events into the key, pointer and raw press
 * events queued on engine::Input. Keys and pad buttons go from handle() through press(), which
 * remembers the action each control started, into hold(), which keeps a set of holders per engine
 * key. The left stick's sideways travel calls hold() directly, since it is not looked up in the
 * bindings. Pointers bypass all that: the mouse is pointer 0 and each touch gets an id of its own.
 * release_all() and forget_controller() empty the same maps and sets without waiting for release
 * events, so new held state has to be cleared there too.
 */
#include "device/sdl/input_map.h"

#include <SDL.h>

#include "engine/bindings.h"

namespace device {

using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;

namespace {

// The kind fills the top four bits of a holder id, so its values must stay below 16.
enum HolderKind : uint64_t { Keyboard = 1, PadButton = 2, PadStick = 3 };

// Layout: kind from bit 60, device in bits 20 to 51, code in the low 20 bits. Button 3 of pad 2 is
// kind 2, device 2, code 3; kind_of() and device_of() read the first two back.
uint64_t holder(HolderKind kind, uint32_t device, uint32_t code) {
  return (uint64_t(kind) << 60) | (uint64_t(device) << 20) | (code & 0xfffff);
}
HolderKind kind_of(uint64_t h) { return HolderKind(h >> 60); }
uint32_t device_of(uint64_t h) { return uint32_t((h >> 20) & 0xffffffffu); }

// Stick travel that presses a direction, and the smaller one that lets it go,
// so a thumb resting near the threshold does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 11000;
// A stick direction turns a new way: the next value of `dir`, with hysteresis.
int stick_direction(int dir, int v) {
  if (v <= -kStickPress) return -1;
  if (v >= kStickPress) return 1;
  // From -1, a value of -12000 stays -1 and -10000 gives 0, while 20000 has already gone straight
  // to 1 above without a stop at 0.
  if ((dir < 0 && v > -kStickRelease) || (dir > 0 && v < kStickRelease)) return 0;
  return dir;
}

// Where a pointer lifts when it is cancelled rather than released by the player.
constexpr engine::Vec2 kOffCanvas{-1, -1};

// Rows are searched from the top by keycode, and several codes may share a name: the Android back
// key counts as Escape. A key without a row has no name, and handle() passes it over.
struct KeyRow {
  SDL_Keycode code;
  const char* name;
};
// Letters and digits are their own names; these are the others a binding may use.
constexpr KeyRow kKeyTable[] = {
    {SDLK_SPACE, "Space"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_AC_BACK, "Escape"},
    {SDLK_RETURN, "Return"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LSHIFT, "LShift"},
    {SDLK_RSHIFT, "RShift"},
    {SDLK_LCTRL, "LCtrl"},
    {SDLK_RCTRL, "RCtrl"},
    {SDLK_LALT, "LAlt"},
    {SDLK_RALT, "RAlt"},
    {SDLK_COMMA, "Comma"},
    {SDLK_PERIOD, "Period"},
    {SDLK_SLASH, "Slash"},
    {SDLK_SEMICOLON, "Semicolon"},
    {SDLK_QUOTE, "Quote"},
    {SDLK_LEFTBRACKET, "LBracket"},
    {SDLK_RIGHTBRACKET, "RBracket"},
    {SDLK_MINUS, "Minus"},
    {SDLK_EQUALS, "Equals"},
    {SDLK_BACKQUOTE, "Backquote"},
    {SDLK_BACKSLASH, "Backslash"},
    {SDLK_INSERT, "Insert"},
    {SDLK_DELETE, "Delete"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F12, "F12"},
    {SDLK_KP_0, "KP0"},
    {SDLK_KP_1, "KP1"},
    {SDLK_KP_2, "KP2"},
    {SDLK_KP_3, "KP3"},
    {SDLK_KP_4, "KP4"},
    {SDLK_KP_5, "KP5"},
    {SDLK_KP_6, "KP6"},
    {SDLK_KP_7, "KP7"},
    {SDLK_KP_8, "KP8"},
    {SDLK_KP_9, "KP9"},
    {SDLK_KP_ENTER, "KPEnter"},
};

}  // namespace

// bindings_ starts out pointing at defaults_, so events can be mapped before set_bindings() is
// called.
InputMapper::InputMapper() : defaults_(engine::default_bindings()) {}

std::optional<std::string> InputMapper::key_name(int32_t keycode) {
  // SDL's codes for letter keys are lower case and the binding names upper case, so 'k' becomes
  // "K"; digits pass unchanged.
  if ((keycode >= 'a' && keycode <= 'z') || (keycode >= '0' && keycode <= '9'))
    return std::string(1, static_cast<char>(keycode >= 'a' ? keycode - 'a' + 'A' : keycode));
  for (const auto& row : kKeyTable)
    if (row.code == keycode) return std::string(row.name);
  return std::nullopt;
}

std::optional<std::string> InputMapper::pad_button_name(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL returns null for a button it does not know; that becomes no name, and handle() reports the
  // event as unused.
  auto canonical = name ? engine::canonical_pad_button(name) : std::nullopt;
  return canonical;
}

// On release `action` is not read: what `who` lets go of comes from pressed_. A control bound to
// nothing is never recorded, so its release finds no entry and does nothing.
void InputMapper::press(std::optional<Key> action, uint64_t who, bool down, engine::Input& input) {
  if (down) {
    // A second down without a release between them is dropped, so the entry keeps the action first
    // pressed.
    if (!action || pressed_.count(who)) return;
    pressed_[who] = *action;
    hold(*action, who, true, input);
    return;
  }
  auto it = pressed_.find(who);
  if (it == pressed_.end()) return;
  hold(it->second, who, false, input);
  pressed_.erase(it);
}

// Queues a key event only when the set of holders turns from empty to filled or back. If a
// keyboard key and a pad button both hold one action, the first press queues the down, the second
// press and the first release queue nothing, and the last release queues the up.
void InputMapper::hold(Key key, uint64_t who, bool down, engine::Input& input) {
  auto& set = holders_[static_cast<size_t>(key)];
  bool was_held = !set.empty();
  if (down)
    set.insert(who);
  else
    set.erase(who);
  const bool pad = kind_of(who) == PadButton || kind_of(who) == PadStick;
  if (was_held != !set.empty()) input.queue_key(key, !set.empty(), pad);
}

void InputMapper::lift_pointer(int64_t id, engine::Input& input) {
  input.queue_pointer({id, PointerPhase::Up, kOffCanvas});
}

bool InputMapper::handle(const SDL_Event& e, engine::Input& input, const Letterbox& box) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The repeats SDL sends for a held key count as used but queue nothing, so holding a key is
      // one press.
      if (e.key.repeat) return true;
      auto name = key_name(e.key.keysym.sym);
      if (!name) return false;
      const bool down = e.type == SDL_KEYDOWN;
      // Sent before any binding is looked up, so a screen capturing a key also sees those bound to
      // nothing.
      if (down) input.queue_raw_press({*name, false});
      press(down ? engine::action_for_key(*bindings_, *name) : std::nullopt,
            holder(Keyboard, 0, uint32_t(e.key.keysym.sym)), down, input);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches reach us as fingers; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        auto at = box.to_canvas_inside(float(e.button.x), float(e.button.y));
        // Presses on the bars are refused, and mouse_down_ then stays false, so the drag and
        // release that follow are ignored as well.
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
      // SDL gives finger positions as fractions of the window, while Letterbox takes points: 0.5
      // in a window 800 points wide is 400.
      float px = e.tfinger.x * float(box.point_w), py = e.tfinger.y * float(box.point_h);
      auto it = fingers_.find(key);
      if (e.type == SDL_FINGERDOWN) {
        auto at = box.to_canvas_inside(px, py);
        if (!at || it != fingers_.end()) return false;
        // A fresh id for each touch keeps a finger id that SDL uses again from being taken for the
        // earlier touch.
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
      auto name = pad_button_name(e.cbutton.button);
      if (!name) return false;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (down) input.queue_raw_press({*name, true});
      press(down ? engine::action_for_pad(*bindings_, *name) : std::nullopt,
            holder(PadButton, uint32_t(e.cbutton.which), e.cbutton.button), down, input);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Up and down move only the menus' focus: they are raw presses, never actions.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // A pad seen for the first time gets an entry of 0, which is centred.
        int& dir = stick_y_[e.caxis.which];
        const int next = stick_direction(dir, e.caxis.value);
        if (next != 0 && next != dir)
          input.queue_raw_press({next < 0 ? "stickup" : "stickdown", true});
        dir = next;
        return true;
      }
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return false;
      int& dir = stick_[e.caxis.which];
      const int next = stick_direction(dir, e.caxis.value);
      // One push sends many motion events; only a change of direction acts.
      if (next != dir) {
        if (next != 0) input.queue_raw_press({next < 0 ? "stickleft" : "stickright", true});
        uint64_t who = holder(PadStick, uint32_t(e.caxis.which), 0);
        // The old direction is let go before the new one is pressed, because both use the same
        // holder id. A jump from left to right thus queues an up and then a down, unless another
        // device holds one of those keys.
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
    // However many devices hold a key, it gets one release.
    if (holders_[k].empty()) continue;
    holders_[k].clear();
    input.queue_key(static_cast<Key>(k), false);
  }
  // With the entries gone, a release that arrives later for a control still held finds nothing and
  // cannot release twice.
  pressed_.clear();
  stick_.clear();
  stick_y_.clear();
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
      // The kind has to be checked as well: keyboard holders carry device 0, which can also be a
      // pad's instance id.
      const bool gone = pad && device_of(*it) == uint32_t(instance_id);
      if (gone) pressed_.erase(*it);
      it = gone ? set.erase(it) : std::next(it);
    }
    // A key that the keyboard or another pad still holds stays down.
    if (was_held && set.empty()) input.queue_key(static_cast<Key>(k), false);
  }
  stick_.erase(instance_id);
  stick_y_.erase(instance_id);
}

}  // namespace device
