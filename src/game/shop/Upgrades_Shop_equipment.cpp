/*
 * Shows, prices and sells the levels of the four equipment slots for the selected character.
 * Set_Update_Armor copies the saved levels into the members, and refresh_slot derives texts, price
 * and button state from a level and the current gold. buy_slot then charges the price that the
 * last refresh stored, so a slot must be refreshed before it can be bought. The named methods only
 * pick a slot number for these shared functions.
 */
#include <string>

#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/ui.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/wrap32.h"

namespace game {

namespace {

// One row per equipment slot; every slot costs 50 L + 100 gold for its next level.
struct SlotRow {
  std::string_view flat_prefix;
  // The flat bonus is flat_per_level times the level plus flat_base: a helmet at level 3 shows 20
  // * 3 + 30 = 90.
  int64_t flat_per_level, flat_base;
  std::string_view percent_suffix;
};

// Row order must match slot_level and slot_texts, since one slot number indexes them all.
constexpr SlotRow kSlotRows[Upgrades_Shop::kSlots] = {
    {"Dmg: +", 20, 30, "% Dmg"},
    {"Def: +", 10, 20, "% Def"},
    {"Hp: +", 30, 70, "% Hp"},
    {"Dmg: +", 5, 15, "% Crit"},
};

constexpr engine::Color kAffordable{1, 1, 1, 1};
constexpr engine::Color kUnaffordable{0.5f, 0.5f, 0.5f, 1};

int32_t wrap(int64_t v) { return wrap32(v); }

std::string shortest(float v) { return engine::shortest_text(v); }

void set_label(engine::Text* label, std::string_view text) {
  if (label) label->set_text(text);
}

}  // namespace

// Returns a reference, so callers can write the level through it. The slot must be 0..3; it is not
// checked.
int32_t& Upgrades_Shop::slot_level(int slot) {
  int32_t* levels[kSlots] = {&helmet_Level, &armor_Level, &ring_Level, &neck_Level};
  return *levels[slot];
}

const std::array<engine::Text*, Upgrades_Shop::kSlotTexts>& Upgrades_Shop::slot_texts(
    int slot) const {
  const std::array<engine::Text*, kSlotTexts>* texts[kSlots] = {&helmet_Text, &armor_Text,
                                                                &ring_Text, &neck_Text};
  return *texts[slot];
}

void Upgrades_Shop::Set_Update_Armor() {
  auto& prefs = engine().prefs();
  // A slot without a key for this character keeps the level it had.
  for (int s = 0; s < kSlots; ++s)
    if (auto key = keys::for_character(character_Selected, keys::EQUIPMENT_LEVELS[s]))
      slot_level(s) = prefs.get(*key);
  for (int s = 0; s < kSlots; ++s) refresh_slot(s);
}

void Upgrades_Shop::Set_Helmet_Update_Level() { refresh_slot(0); }
void Upgrades_Shop::Set_Armor_Update_Level() { refresh_slot(1); }
void Upgrades_Shop::Set_Ring_Update_Level() { refresh_slot(2); }
void Upgrades_Shop::Set_Neck_Update_Level() { refresh_slot(3); }

void Upgrades_Shop::refresh_slot(int slot) {
  const SlotRow& row = kSlotRows[slot];
  const int32_t level = slot_level(slot);
  const auto& texts = slot_texts(slot);
  set_label(texts[0], "Lv." + std::to_string(level));
  set_label(texts[1], std::string(row.flat_prefix) +
                          std::to_string(wrap(row.flat_per_level * level + row.flat_base)));
  // Half a percent per level, so level 3 gives 1.5.
  set_label(texts[2],
            "+" + shortest(0.5f * static_cast<float>(level)) + std::string(row.percent_suffix));
  // The product is computed in 64 bits and then wrapped to 32, which avoids signed overflow. Level
  // 3 costs 50 * 3 + 100 = 250.
  need_Gold_Update[slot] = wrap(50 * int64_t{level} + 100);
  set_label(texts[3], std::to_string(need_Gold_Update[slot]));
  // Comes after the normal price so that it overrides both number and text. At level 120 the price
  // becomes 99999999, and the comparison below disables the button for a smaller gold total.
  if (level >= kMaxEquipmentLevel) {
    need_Gold_Update[slot] = kNoPrice;
    set_label(texts[3], "Max");
  }
  const bool affordable = total_Gold_Value >= need_Gold_Update[slot];
  if (update_Button[slot]) update_Button[slot]->interactable = affordable;
  if (update_Image[slot]) update_Image[slot]->tint = affordable ? kAffordable : kUnaffordable;
}

void Upgrades_Shop::Helmet_Update_Button() { buy_slot(0); }
void Upgrades_Shop::Armor_Update_Button() { buy_slot(1); }
void Upgrades_Shop::Ring_Update_Button() { buy_slot(2); }
void Upgrades_Shop::Neck_Update_Button() { buy_slot(3); }

// Affordability is not tested again here; refresh_slot expresses it through the button's
// interactable flag.
void Upgrades_Shop::buy_slot(int slot) {
  total_Gold_Value = sub32(total_Gold_Value, need_Gold_Update[slot]);
  show_gold();
  int32_t& level = slot_level(slot);
  level = wrap(int64_t{level} + 1);
  // All slots are refreshed because the payment lowers the gold they are compared with, not just
  // the price of the one bought. It must follow the charge, as it replaces need_Gold_Update.
  for (int s = 0; s < kSlots; ++s) refresh_slot(s);
  auto& prefs = engine().prefs();
  if (auto key = keys::for_character(character_Selected, keys::EQUIPMENT_LEVELS[slot]))
    prefs.set(*key, level);
  // Level and gold are both set before the single flush, so they are written out together.
  prefs.set(std::string(keys::TOTAL_GOLD), total_Gold_Value);
  prefs.flush();
  if (charac_Controller_Script) charac_Controller_Script->Load_Character_Ablity();
  play_clip(0);
}

}  // namespace game
