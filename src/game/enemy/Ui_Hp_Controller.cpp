/*
 * Turns a hit's damage into digit sprites, starts the pop animation and blanks the slots when that
 * animation ends. Awake fetches the animator and its two trigger handles, so it has to run before
 * a pop can animate. Add_Level_Ui_Hp fills the slots and sets shown_, which End_Hp_Action zeroes
 * again.
 */
#include "game/enemy/Ui_Hp_Controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"

namespace game {

const engine::HandlerTable& Ui_Hp_Controller::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Ui_Hp_Controller, End_Hp_Action)};
  return table;
}

void Ui_Hp_Controller::awake() {
  hp_Ui_Ani = game_object().get_component<engine::Animator>();
  number_Sprites = {};
  action_ = engine().resources().animator_param("Hp_Action");
  idle_ = engine().resources().animator_param("Hp_Idle");
}

void Ui_Hp_Controller::Add_Level_Ui_Hp(int32_t b, bool a) {
  // From 1000000 up the layout is skipped, since six slots would leave a leading value of 10 or
  // more, past the ten sprites; the trigger and the pop count still run.
  if (b < 1000000) {
    number_Sprites = a ? number_Sprites_Crit_Dame : number_Sprites_nomar_Dame;
    float s = a ? kCritScale : kPlainScale;
    transform().scale = {s, s, s};

    // No damage is negative; a digit must index the set whatever comes in.
    int32_t value = b < 0 ? 0 : b;
    int32_t shown = 2, unit = 10;  // unit: the place of the leading digit
    // For 1234 unit climbs to 1000 and shown to 4: slots 0 and 1 get 1 and 2, the other two random
    // digits. Below 100 only the tens digit is real, so 57 shows 5 and a random digit.
    for (; shown < kSlots && value >= unit * 10; ++shown) unit *= 10;
    int digits[kSlots] = {};
    digits[0] = value / unit;
    auto& random = engine().random();
    if (shown == 2) {
      digits[1] = random.range(0, 10);
    } else {
      digits[1] = (value % unit) / (unit / 10);
      for (int i = 2; i < shown; ++i) digits[i] = random.range(0, 10);
    }
    for (int i = 0; i < kSlots; ++i) {
      auto* slot = number_Render[i];
      if (!slot) continue;
      // Slots past the length are switched off, as a longer earlier number may have left them on.
      slot->enabled = i < shown;
      if (i < shown) slot->set_sprite(number_Sprites[digits[i]]);
    }
    shown_ = shown;
  }
  if (hp_Ui_Ani) hp_Ui_Ani->set_trigger(action_);
  ++pops_;
}

void Ui_Hp_Controller::End_Hp_Action() {
  if (hp_Ui_Ani) hp_Ui_Ani->set_trigger(idle_);
  for (auto* slot : number_Render)
    if (slot) slot->enabled = false;
  shown_ = 0;
}

void Ui_Hp_Controller::inspect(engine::Inspector& out) const {
  out.field("active", game_object().active_in_hierarchy());
  auto p = game_object().world_position();
  out.field("position.x", p.x);
  out.field("position.y", p.y);
  out.field("scale", transform().scale.x);
  out.field("shown", shown_);
  for (int i = 0; i < kSlots; ++i) {
    auto* slot = number_Render[i];
    static constexpr const char* kNames[kSlots] = {"slot_0", "slot_1", "slot_2",
                                                   "slot_3", "slot_4", "slot_5"};
    if (slot && slot->enabled)
      out.field(kNames[i], slot->sprite());
    else
      out.field_null(kNames[i]);
  }
}

}  // namespace game
