/*
 * Builds the transformation panel and connects it to the tiers component, which receives sprite
 * sets, part renderers and the card's widgets through its own fields. Sprite sets and renderer
 * slots are both made by walking the figure rig, so entry i of one belongs to entry i of the
 * other. Pointers to members let one loop serve three characters whose fields have different
 * names. The character index, in roster order, ties together the looks, the set table and those
 * fields.
 */
#include "content/scenes/menu_tiers.h"

#include <algorithm>
#include <string>

#include "content/art/figure.h"
#include "content/art/looks.h"
#include "content/scenes/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Tranform_Upgrades.h"

namespace content {

namespace {

using engine::Color;
using engine::Rect;
using Tiers = game::Tranform_Upgrades;

// Which figure step each of the panel's sprite sets draws, per character in
// roster order: the steps the battle's transformation dresses the same sets in.
struct SetStep {
  // A pointer to a field of Tiers, so the table can name the destination without having an
  // instance.
  Tiers::SpriteSet Tiers::*set;
  int step;
};
// Each row covers steps 0 to 5 once. The field names do not give the order: rykon's Base set 3 is
// step 4, after Tranform set 2 at step 3, so go by the table when changing a look.
constexpr SetStep kSetSteps[3][6] = {
    {{&Tiers::rykon_Base_Custome_Sprite_1, 0},
     {&Tiers::rykon_Base_Custome_Sprite_2, 1},
     {&Tiers::rykon_Tranform_Custome_Sprite_1, 2},
     {&Tiers::rykon_Tranform_Custome_Sprite_2, 3},
     {&Tiers::rykon_Base_Custome_Sprite_3, 4},
     {&Tiers::rykon_Tranform_Custome_Sprite_3, 5}},
    {{&Tiers::veydo_Base_Custome_Sprite_0, 0},
     {&Tiers::veydo_Base_Custome_Sprite_2, 1},
     {&Tiers::veydo_Base_Custome_Sprite_3, 2},
     {&Tiers::veydo_Tranform_Custome_Sprite_1, 3},
     {&Tiers::veydo_Tranform_Custome_Sprite_2, 4},
     {&Tiers::veydo_Tranform_Custome_Sprite_3, 5}},
    {{&Tiers::malvek_Tranform_Custome_Sprite_1, 0},
     {&Tiers::malvek_Tranform_Custome_Sprite_2, 1},
     {&Tiers::malvek_Tranform_Custome_Sprite_3, 2},
     {&Tiers::malvek_Tranform_Custome_Sprite_4, 3},
     {&Tiers::malvek_Tranform_Custome_Sprite_5, 4},
     {&Tiers::malvek_Tranform_Custome_Sprite_6, 5}},
};

constexpr Color kPlate = Color::rgb(0x141a28, 0.82f);
constexpr Color kHeading = Color::rgb(0xE0B070);
constexpr Color kInBattle = Color::rgb(0xffb08a);
constexpr Color kPermanent = Color::rgb(0x9fe8a8);
constexpr float kText = 22;

// The panel figure: Open_Custome puts its root at (-3, -1); inside it the
// figure stands taller and further left, in the window the panel leaves open.
constexpr engine::Vec3 kStandOffset{-3.6f, -0.4f, 0};
// Used both to scale the stand and to declare the figures' sprites, so the two stay matched when
// it changes.
constexpr float kStandScale = 1.5f;
// Panel pixels of that window (the menu camera shows 22 units of height).
constexpr Rect kWindow{40, 30, 360, 500};
// The card spans 430 to 990, which leaves 30 pixels between it and the window's right edge at 400.
constexpr float kCardX = 430, kCardW = 560;

// One sprite per rig part in rig order; the Aura is bare before step 3.
Tiers::SpriteSet sprite_set(const art::FigureLook& look, int step) {
  const auto parts = art::parts_at(look, step);
  Tiers::SpriteSet set;
  for (const art::PartSlot& s : art::figure_rig()) {
    const bool dressed = std::find(parts.begin(), parts.end(), s.part) != parts.end();
    set.push_back(dressed ? art::part_sprite(look.name, s.part, step) : std::string());
  }
  return set;
}

// The figure's part renderers in rig order, the Aura switched on to wear its set.
Tiers::SpriteSlots slots_of(engine::GameObject& root) {
  Tiers::SpriteSlots slots;
  for (const art::PartSlot& s : art::figure_rig()) {
    engine::GameObject* part = root.find_child(s.path);
    if (part && s.part == art::Part::Aura) part->set_active(true);
    slots.push_back(part ? part->get_component<engine::SpriteRenderer>() : nullptr);
  }
  return slots;
}

// Picks the field that holds a character's renderers, on the hub's menu figure or on the panel's
// own. `character` must be 0 to 2, as nothing checks it; the caller applies the result with
// `tiers.*`.
Tiers::SpriteSlots Tiers::*figure_field(int character, bool menu) {
  constexpr Tiers::SpriteSlots Tiers::*kMenu[3] = {&Tiers::rykon_SpriteRender_Menu,
                                                   &Tiers::veydo_SpriteRender_Menu,
                                                   &Tiers::malvek_SpriteRender_Menu};
  constexpr Tiers::SpriteSlots Tiers::*kPanel[3] = {
      &Tiers::rykon_SpriteRender, &Tiers::veydo_SpriteRender, &Tiers::malvek_SpriteRender};
  return menu ? kMenu[character] : kPanel[character];
}

engine::GameObject& build_panel_figure(engine::Scene& scene, const art::FigureLook& look) {
  auto& root = scene.create(std::string("Tier_Figure_") + look.name);
  root.transform.position = {-100, -100, 0};
  // The root's position gets overwritten when the panel opens, so the offset and scale live on
  // this child. With the root at (-3, -1), the stand comes to (-6.6, -1.4).
  auto& stand = scene.create("Stand", &root);
  stand.transform.position = kStandOffset;
  stand.transform.scale = {kStandScale, kStandScale, 1};
  art::build_figure(stand, look, "Player");
  return root;
}

// Besides drawing the card, this leaves pointers to its stars, texts, price and button in `tiers`,
// which can then change them as the shown tier changes.
void add_card(engine::GameObject& panel, Tiers& tiers) {
  auto& card = ui::group(panel, "Tier_Card", {kCardX, 0, kCardW, 560});
  ui::image(card, "Plate", {0, 0, kCardW, 560}, "", kPlate);
  ui::label(card, "Title", {0, 8, kCardW, 36}, 28, "Transformation", kHeading);
  for (int k = 0; k < Tiers::kTiers; ++k) {
    // Steps of 50 with a start 125 left of centre suit a row of five: the first star begins at 155
    // and a fifth ends at 401 of 560.
    auto& star = ui::image(card, "Star_" + std::to_string(k + 1),
                           {kCardW / 2 - 125 + 50 * float(k), 48, 46, 46}, "UI/Star_On");
    tiers.star_Custome_Image[k] = &star;
  }
  const float col = kCardW / 2;
  ui::label(card, "In_Battle_Title", {0, 104, col, 30}, 22, "When transformed", kHeading);
  // Rows are 32 high from 138, so six fit before the price heading at 330. The permanent texts use
  // the same grid in the right-hand column.
  for (int i = 0; i < Tiers::kActiveTexts; ++i)
    tiers.active_Ablity_Text[i] =
        &ui::label(card, "In_Battle_" + std::to_string(i + 1), {0, 138 + 32 * float(i), col, 32},
                   kText, {}, kInBattle);
  ui::label(card, "Permanent_Title", {col, 104, col, 30}, 22, "Always", kHeading);
  for (int i = 0; i < Tiers::kPassiveTexts; ++i)
    tiers.passive_Ablity_Text[i] =
        &ui::label(card, "Permanent_" + std::to_string(i + 1), {col, 138 + 32 * float(i), col, 32},
                   kText, {}, kPermanent);
  ui::label(card, "Price_Title", {0, 330, kCardW, 30}, 24, "Next tier", kHeading);
  ui::image(card, "Gem", {kCardW / 2 - 80, 366, 40, 40}, "UI/Icon_Gem");
  auto& price = ui::label(card, "Price", {kCardW / 2 - 34, 364, 160, 44}, 30);
  price.align = engine::Text::Align::Left;
  tiers.need_Gem_Unlock_Custome_Text = &price;
  // The press is bound by name to a handler on `tiers`, so the string has to change along with
  // that handler.
  auto& up = ui::button(card, "Upgrade", {kCardW / 2 - 160, 428, 320, 96}, "UI/Button_Wide",
                        "Upgrade", tiers, "Upgrades_Super_Ninja");
  tiers.button_Custome_Unlock_Or_Select = &up;
  // This is the image on the button's own object, so it and the button pointer above refer to the
  // same widget.
  tiers.image_Custome_Unlock_Or_Select = up.game_object().get_component<engine::Image>();
}

}  // namespace

std::array<engine::GameObject*, 3> fill_tier_panel(engine::GameObject& panel, Tiers& tiers) {
  engine::Scene& scene = panel.scene();
  const auto looks = art::player_looks();
  std::array<engine::GameObject*, 3> figures{};
  // The vector shares its name with the `art` namespace. Calls such as `art::figure_sprites` still
  // compile because a name before `::` is looked up only among namespaces, types and templates.
  std::vector<engine::SceneSprite> art;
  for (int c = 0; c < 3; ++c) {
    const art::FigureLook& look = looks[static_cast<size_t>(c)];
    // Member access binds tighter than `.*`, so this assigns to the field of `tiers` that `s.set`
    // points at.
    for (const SetStep& s : kSetSteps[c]) tiers.*s.set = sprite_set(look, s.step);
    figures[c] = &build_panel_figure(scene, look);
    tiers.*figure_field(c, false) = slots_of(*figures[c]);
    for (auto& sprite : art::figure_sprites(look, 1, art::kMaxStep, kStandScale))
      art.push_back(std::move(sprite));
  }
  // One call hands over the sprites gathered from the three characters; the vector is moved from
  // and not used again.
  scene.declare_sprites(std::move(art));
  // A frame around the window the figure stands in; nothing opaque covers it.
  auto& frame = ui::image(panel, "Figure_Frame", kWindow, "UI/Tier_Frame");
  frame.raycast_target = false;
  add_card(panel, tiers);
  return figures;
}

// Expects the figures in roster order, since the index alone selects the field. A null figure is
// skipped and leaves that character's field as it was.
void dress_menu_figures(Tiers& tiers, std::span<engine::GameObject* const, 3> menu_figures) {
  for (int c = 0; c < 3; ++c)
    if (menu_figures[c]) tiers.*figure_field(c, true) = slots_of(*menu_figures[c]);
}

}  // namespace content
