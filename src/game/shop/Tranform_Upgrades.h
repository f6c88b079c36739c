#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "game/player/Player_Tables.h"

namespace engine {
class Button;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class Upgrades_Shop;

/// The transformation panel of the menu hub: shows the selected character's
/// tier as stars, texts and a dressed figure, sells the next tier for gems,
/// and dresses the character's figure on the hub in its base look.
class Tranform_Upgrades : public engine::Behaviour {
 public:
  static constexpr int kTiers = kTierCount;
  static constexpr int kActiveTexts = 5;
  static constexpr int kPassiveTexts = 4;
  static constexpr int32_t kNoPrice = 99999999;
  using SpriteSet = std::vector<std::string>;  // one sprite per body-part slot, in slot order
  using SpriteSlots = std::vector<engine::SpriteRenderer*>;

  Upgrades_Shop* upgrades_Shop_Script = nullptr;
  int32_t character_Chose_Begin = 0;
  SpriteSlots rykon_SpriteRender_Menu, veydo_SpriteRender_Menu, malvek_SpriteRender_Menu;
  int32_t super_Ninja_Level = 0;
  SpriteSlots rykon_SpriteRender, veydo_SpriteRender, malvek_SpriteRender;

  SpriteSet rykon_Base_Custome_Sprite_1, rykon_Base_Custome_Sprite_2, rykon_Base_Custome_Sprite_3;
  SpriteSet rykon_Tranform_Custome_Sprite_1, rykon_Tranform_Custome_Sprite_2,
      rykon_Tranform_Custome_Sprite_3;
  SpriteSet veydo_Base_Custome_Sprite_0, veydo_Base_Custome_Sprite_2, veydo_Base_Custome_Sprite_3;
  SpriteSet veydo_Tranform_Custome_Sprite_1, veydo_Tranform_Custome_Sprite_2,
      veydo_Tranform_Custome_Sprite_3;
  SpriteSet malvek_Tranform_Custome_Sprite_1, malvek_Tranform_Custome_Sprite_2,
      malvek_Tranform_Custome_Sprite_3, malvek_Tranform_Custome_Sprite_4,
      malvek_Tranform_Custome_Sprite_5, malvek_Tranform_Custome_Sprite_6;

  int32_t need_Gem_Unlock_Custome = 0;
  engine::Text* need_Gem_Unlock_Custome_Text = nullptr;
  engine::Button* button_Custome_Unlock_Or_Select = nullptr;
  engine::Image* image_Custome_Unlock_Or_Select = nullptr;
  std::array<engine::Text*, kActiveTexts> active_Ablity_Text{};
  std::array<engine::Text*, kPassiveTexts> passive_Ablity_Text{};
  std::array<engine::Image*, kTiers> star_Custome_Image{};

  std::string_view class_name() const override { return "Tranform_Upgrades"; }
  const engine::HandlerTable& handlers() const override;
  void start() override;
  void inspect(engine::Inspector& out) const override;

  void From_Upgrades_Shop_To_Tranfrom_Script(int32_t character_Choose);
  void Load_Custome_Value();
  void Set_Custome_Ablity();
  void Set_Character_Menu();
  void Set_Super_Lock_Or_Unlock(int32_t set_Base_Need_Gem);
  void Upgrades_Super_Ninja();

  /// The sprite set a figure wears at tier 1..5, or at 0 on the menu hub (base
  /// look); null outside the tables.
  const SpriteSet* tier_sprite_set(int32_t character, int32_t tier) const;
  /// The panel figure's (or with `menu`, the hub figure's) slots of a character.
  const SpriteSlots* figure_slots(int32_t character, bool menu) const;
};

/// Gem price of the next tier after `tier` (1..4); kNoPrice at 5 and beyond.
int32_t tier_upgrade_price(int32_t tier);

}  // namespace game
