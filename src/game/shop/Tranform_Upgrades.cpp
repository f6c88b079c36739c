/*
 * Runs the transformation panel: it loads the character's tier, shows that tier's costume, stars
 * and bonuses, and sells the next tier for gems. super_Ninja_Level holds the tier and decides what
 * is drawn. Both entry points, start and From_Upgrades_Shop_To_Tranfrom_Script, set the character,
 * then load, then draw, and that order matters because each step reads the one before. Drawing
 * also stores the price of the next tier, which Upgrades_Super_Ninja charges before it raises the
 * tier, saves and redraws.
 */
#include "game/shop/Tranform_Upgrades.h"

#include <string>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Menu_Widgets.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/wrap32.h"

namespace game {

namespace {

using Set = Tranform_Upgrades::SpriteSet Tranform_Upgrades::*;

// [tier 0..5][character]: tier 0 is the hub figure's base look. These are the
// sets the battle's transformation steps put on, so a tier shows its last step.
constexpr Set kTierSets[Tranform_Upgrades::kTiers + 1][kCharacterCount] = {
    {&Tranform_Upgrades::rykon_Base_Custome_Sprite_1,
     &Tranform_Upgrades::veydo_Base_Custome_Sprite_0,
     &Tranform_Upgrades::malvek_Tranform_Custome_Sprite_1},
    {&Tranform_Upgrades::rykon_Base_Custome_Sprite_2,
     &Tranform_Upgrades::veydo_Base_Custome_Sprite_2,
     &Tranform_Upgrades::malvek_Tranform_Custome_Sprite_2},
    {&Tranform_Upgrades::rykon_Tranform_Custome_Sprite_1,
     &Tranform_Upgrades::veydo_Base_Custome_Sprite_3,
     &Tranform_Upgrades::malvek_Tranform_Custome_Sprite_3},
    {&Tranform_Upgrades::rykon_Tranform_Custome_Sprite_2,
     &Tranform_Upgrades::veydo_Tranform_Custome_Sprite_1,
     &Tranform_Upgrades::malvek_Tranform_Custome_Sprite_4},
    {&Tranform_Upgrades::rykon_Base_Custome_Sprite_3,
     &Tranform_Upgrades::veydo_Tranform_Custome_Sprite_2,
     &Tranform_Upgrades::malvek_Tranform_Custome_Sprite_5},
    {&Tranform_Upgrades::rykon_Tranform_Custome_Sprite_3,
     &Tranform_Upgrades::veydo_Tranform_Custome_Sprite_3,
     &Tranform_Upgrades::malvek_Tranform_Custome_Sprite_6},
};

// Entry t - 1 is the cost of going from tier t to t + 1, hence four prices for five tiers: tier 2
// to 3 costs 3000.
constexpr int32_t kTierPrice[Tranform_Upgrades::kTiers - 1] = {1500, 3000, 6000, 10000};

bool valid_character(int32_t v) { return v >= 1 && v <= kCharacterCount; }
// Tier 0 is refused although kTierSets has a row for it, because the bonus and step tables are
// read at [tier - 1].
bool valid_tier(int32_t t) { return t >= 1 && t <= Tranform_Upgrades::kTiers; }

// What the tier's transformation steps give in battle, all steps up to `tier` taken.
std::array<std::string, Tranform_Upgrades::kActiveTexts> in_battle_texts(int32_t tier) {
  // Needs a tier of at least 1. Defence, health and crit add up over the steps, while the damage
  // percentage is taken from the tier's own step alone: tier 3 sums steps 1 to 3 for defence but
  // shows only step 3's damage.
  int32_t defence = 0, health = 0;
  float crit = 0;
  for (int step = 1; step <= tier; ++step) {
    defence += kTransformSteps[step - 1].defence;
    health += kTransformSteps[step - 1].health;
    crit += kTransformSteps[step - 1].crit;
  }
  return {"+" + std::to_string(kTransformSteps[tier - 1].damage_percent) + "% Dmg",
          "+" + std::to_string(defence) + " Def", "+" + std::to_string(health) + " Hp",
          "+" + menu::shortest(crit) + "% Crit", tier >= 2 ? "ADD new Ultimate Skill" : "..."};
}

void put_sprite_set(const Tranform_Upgrades::SpriteSlots& slots,
                    const Tranform_Upgrades::SpriteSet& set) {
  // Stops at the shorter of the two lists, so slots beyond the end of the set keep the sprite they
  // had.
  for (size_t k = 0; k < slots.size() && k < set.size(); ++k)
    if (slots[k]) slots[k]->set_sprite(set[k]);
}

}  // namespace

// Tier 4 gives 10000; the last tier and numbers out of range give kNoPrice, so the table is not
// read past its end.
int32_t tier_upgrade_price(int32_t tier) {
  return tier >= 1 && tier < Tranform_Upgrades::kTiers ? kTierPrice[tier - 1]
                                                       : Tranform_Upgrades::kNoPrice;
}

const engine::HandlerTable& Tranform_Upgrades::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Tranform_Upgrades, Load_Custome_Value),
      ENGINE_HANDLER(Tranform_Upgrades, Set_Custome_Ablity),
      ENGINE_HANDLER(Tranform_Upgrades, Set_Character_Menu),
      ENGINE_HANDLER(Tranform_Upgrades, Upgrades_Super_Ninja),
  };
  return table;
}

// After every awake, so the hub has its counters and the first-launch defaults are written.
void Tranform_Upgrades::start() {
  character_Chose_Begin = engine().prefs().get(std::string(keys::CHARACTER_SELECTED));
  Load_Custome_Value();
  Set_Custome_Ablity();
}

// Follows the same path as start, but takes the character from the caller instead of the saved
// selection.
void Tranform_Upgrades::From_Upgrades_Shop_To_Tranfrom_Script(int32_t character_Choose) {
  character_Chose_Begin = character_Choose;
  Load_Custome_Value();
  Set_Custome_Ablity();
}

void Tranform_Upgrades::Load_Custome_Value() {
  // A character without a key leaves super_Ninja_Level at its previous value.
  if (auto key = keys::for_character(character_Chose_Begin, keys::SUPER_NINJA_LEVEL))
    super_Ninja_Level = engine().prefs().get(*key);
}

const Tranform_Upgrades::SpriteSet* Tranform_Upgrades::tier_sprite_set(int32_t character,
                                                                       int32_t tier) const {
  // Accepts tier 0, unlike valid_tier, since Set_Character_Menu asks for the base look through
  // here.
  if (!valid_character(character) || tier < 0 || tier > kTiers) return nullptr;
  // The table holds pointers to members, so one constant table serves any instance; this picks the
  // set out of the current object. The result points into that object and is not a copy.
  return &(this->*kTierSets[tier][character - 1]);
}

// The flag chooses between two figures of the same character: false gives the one that wears the
// current tier, true the one Set_Character_Menu keeps on the base look. Null means an unknown
// character.
const Tranform_Upgrades::SpriteSlots* Tranform_Upgrades::figure_slots(int32_t character,
                                                                      bool menu) const {
  switch (character) {
    case 1:
      return menu ? &rykon_SpriteRender_Menu : &rykon_SpriteRender;
    case 2:
      return menu ? &veydo_SpriteRender_Menu : &veydo_SpriteRender;
    case 3:
      return menu ? &malvek_SpriteRender_Menu : &malvek_SpriteRender;
    default:
      return nullptr;
  }
}

void Tranform_Upgrades::Set_Custome_Ablity() {
  const int32_t t = super_Ninja_Level;
  // With a tier outside 1..5 the stars, texts and price keep their last state, and only the menu
  // figure below is redrawn.
  if (valid_tier(t)) {
    // Star k is on while k is below the tier: tier 3 shows stars 0, 1 and 2.
    for (int k = 0; k < kTiers; ++k)
      if (star_Custome_Image[k]) star_Custome_Image[k]->game_object().set_active(k == 0 || k < t);
    const auto* slots = figure_slots(character_Chose_Begin, false);
    const auto* set = tier_sprite_set(character_Chose_Begin, t);
    if (slots && set) put_sprite_set(*slots, *set);
    const auto active = in_battle_texts(t);
    const auto passive = menu::bonus_texts(kTierBonus[t - 1]);
    for (int i = 0; i < kActiveTexts; ++i) menu::set_text(active_Ablity_Text[i], active[i]);
    for (int i = 0; i < kPassiveTexts; ++i) menu::set_text(passive_Ablity_Text[i], passive[i]);
    const int32_t price = tier_upgrade_price(t);
    // Stores the price and sets the button in one step, so the amount charged later is the one the
    // button was judged by. At tier 5 that is kNoPrice and the label reads "MAX".
    Set_Super_Lock_Or_Unlock(price);
    menu::set_text(need_Gem_Unlock_Custome_Text,
                   price == kNoPrice ? std::string("MAX") : std::to_string(price));
  }
  Set_Character_Menu();
}

void Tranform_Upgrades::Set_Character_Menu() {
  const auto* slots = figure_slots(character_Chose_Begin, true);
  // Asks for tier 0 whatever the character has reached, so an upgrade does not change this figure.
  const auto* set = tier_sprite_set(character_Chose_Begin, 0);
  if (slots && set) put_sprite_set(*slots, *set);
}

void Tranform_Upgrades::Set_Super_Lock_Or_Unlock(int32_t set_Base_Need_Gem) {
  need_Gem_Unlock_Custome = set_Base_Need_Gem;
  // Without a shop the balance counts as 0 gems.
  const int32_t gems = upgrades_Shop_Script ? upgrades_Shop_Script->total_Gem_Value : 0;
  menu::set_buyable(button_Custome_Unlock_Or_Select, image_Custome_Unlock_Or_Select,
                    gems >= need_Gem_Unlock_Custome);
}

void Tranform_Upgrades::Upgrades_Super_Ninja() {
  auto& prefs = engine().prefs();
  // Charges the price of the last draw, so it must run before the redraw stores the next one. At
  // tier 1 it takes 1500, the tier becomes 2, and the redraw stores 3000.
  if (upgrades_Shop_Script) upgrades_Shop_Script->pay_gems(need_Gem_Unlock_Custome);
  super_Ninja_Level = add32(super_Ninja_Level, 1);
  if (auto key = keys::for_character(character_Chose_Begin, keys::SUPER_NINJA_LEVEL))
    prefs.set(*key, super_Ninja_Level);
  // One flush for the gems and the tier: a crash cannot keep one without the other.
  prefs.flush();
  // Comes after the payment as well as the new tier, because it compares the remaining gems with
  // the next price.
  Set_Custome_Ablity();
  if (upgrades_Shop_Script) upgrades_Shop_Script->Add_Sound_Incret_Skill();
}

void Tranform_Upgrades::inspect(engine::Inspector& out) const {
  auto text = [&out](const std::string& name, const engine::Text* label) {
    if (label)
      out.field(name, std::string_view(label->text()));
    else
      out.field_null(name);
  };
  out.field("character_Chose_Begin", character_Chose_Begin);
  out.field("super_Ninja_Level", super_Ninja_Level);
  out.field("need_Gem_Unlock_Custome", need_Gem_Unlock_Custome);
  text("need_Gem_Unlock_Custome_Text", need_Gem_Unlock_Custome_Text);
  out.field("button_Custome_Unlock_Or_Select.interactable",
            button_Custome_Unlock_Or_Select && button_Custome_Unlock_Or_Select->interactable);
  // Counts the star objects that are switched on. After a draw with a valid tier and all five
  // stars assigned, this equals the tier.
  int32_t stars = 0;
  for (const engine::Image* star : star_Custome_Image)
    stars += star && star->game_object().active_self();
  out.field("star_Custome_Image.shown", stars);
  for (int i = 0; i < kActiveTexts; ++i)
    text("active_Ablity_Text[" + std::to_string(i) + "]", active_Ablity_Text[i]);
  for (int i = 0; i < kPassiveTexts; ++i)
    text("passive_Ablity_Text[" + std::to_string(i) + "]", passive_Ablity_Text[i]);
}

}  // namespace game
