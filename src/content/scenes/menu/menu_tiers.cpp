#include "content/scenes/menu/menu_tiers.h"
#include "content/ui/menu_palette.h"

#include <algorithm>
#include <string>

#include "content/art/figure.h"
#include "content/art/looks.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Tranform_Upgrades.h"

namespace content {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;
using Tiers = game::Tranform_Upgrades;

// Which figure step each of the panel's sprite sets draws, per character in
// roster order: the steps the battle's transformation dresses the same sets in.
struct SetStep {
  Tiers::SpriteSet Tiers::*set;
  int step;
};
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

constexpr float kText = 22;

// Panel pixels: the card on the left, opaque so nothing of the hub shows
// through it; the figure's window on the right, left open.
constexpr float kCardW = 560, kCardH = 560;
constexpr Rect kWindow{600, 76, 360, 470};
// Open_Custome puts the figure's root at this spot; inside it the figure
// stands taller, moved into the window.
constexpr engine::Vec2 kCustomeSpot{-3, -1};
constexpr float kStandScale = 1.6f;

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

Tiers::SpriteSlots Tiers::*figure_field(int character, bool menu) {
  constexpr Tiers::SpriteSlots Tiers::*kMenu[3] = {&Tiers::rykon_SpriteRender_Menu,
                                                   &Tiers::veydo_SpriteRender_Menu,
                                                   &Tiers::malvek_SpriteRender_Menu};
  constexpr Tiers::SpriteSlots Tiers::*kPanel[3] = {
      &Tiers::rykon_SpriteRender, &Tiers::veydo_SpriteRender, &Tiers::malvek_SpriteRender};
  return menu ? kMenu[character] : kPanel[character];
}

// Where the window's centre is in the world, from the root's spot, for the
// scene's camera and the panel's place on the canvas.
engine::Vec3 stand_offset(engine::GameObject& panel) {
  const engine::Camera* camera = panel.scene().find_object_of_type<engine::Camera>();
  const float half_height = camera ? camera->half_height : 11.0f;
  const engine::Vec3 eye = camera ? camera->game_object().transform.position : engine::Vec3{};
  const float units_per_pixel = 2 * half_height / engine::kCanvasHeight;
  const auto* group = panel.get_component<engine::Widget>();
  const Rect at = group ? group->canvas_rect() : Rect{};
  const engine::Vec2 centre{at.x + kWindow.x + kWindow.w / 2, at.y + kWindow.y + kWindow.h / 2};
  return {eye.x + (centre.x - engine::kCanvasWidth / 2) * units_per_pixel - kCustomeSpot.x,
          eye.y + (engine::kCanvasHeight / 2 - centre.y) * units_per_pixel - kCustomeSpot.y, 0};
}

engine::GameObject& build_panel_figure(engine::Scene& scene, const art::FigureLook& look,
                                       engine::Vec3 offset) {
  auto& root = scene.create(std::string("Tier_Figure_") + look.name);
  root.transform.position = {-100, -100, 0};
  auto& stand = scene.create("Stand", &root);
  stand.transform.position = offset;
  stand.transform.scale = {kStandScale, kStandScale, 1};
  art::build_figure(stand, look, "Player");
  return root;
}

void add_card(engine::GameObject& panel, Tiers& tiers) {
  auto& card = ui::group(panel, "Tier_Card", {0, 0, kCardW, kCardH});
  auto& plate = ui::image(card, "Plate", {0, 0, kCardW, kCardH}, "", kPlateOpaque);
  plate.raycast_target = true;
  ui::label(card, "Title", {0, 8, kCardW, 36}, 28, "Transformation", kHeading);
  for (int k = 0; k < Tiers::kTiers; ++k) {
    auto& star = ui::image(card, "Star_" + std::to_string(k + 1),
                           {kCardW / 2 - 125 + 50 * float(k), 48, 46, 46}, "UI/Star_On");
    tiers.star_Custome_Image[k] = &star;
  }
  const float col = kCardW / 2;
  ui::label(card, "In_Battle_Title", {0, 104, col, 30}, 22, "When transformed", kHeading);
  // The fifth line, the ultimate skill, is long: it spans the card under both columns.
  for (int i = 0; i < Tiers::kActiveTexts; ++i) {
    const bool last = i == Tiers::kActiveTexts - 1;
    tiers.active_Ablity_Text[i] = &ui::label(
        card, "In_Battle_" + std::to_string(i + 1),
        {0, 138 + 32 * float(i) + (last ? 6 : 0), last ? kCardW : col, 32}, kText, {}, kInBattle);
  }
  ui::label(card, "Permanent_Title", {col, 104, col, 30}, 22, "Always", kHeading);
  for (int i = 0; i < Tiers::kPassiveTexts; ++i)
    tiers.passive_Ablity_Text[i] =
        &ui::label(card, "Permanent_" + std::to_string(i + 1), {col, 138 + 32 * float(i), col, 32},
                   kText, {}, kBonus);
  ui::label(card, "Price_Title", {0, 330, kCardW, 30}, 24, "Next tier", kHeading);
  ui::image(card, "Gem", {kCardW / 2 - 80, 366, 40, 40}, "UI/Icon_Gem");
  auto& price = ui::label(card, "Price", {kCardW / 2 - 34, 364, 160, 44}, 30);
  price.align = engine::Text::Align::Left;
  tiers.need_Gem_Unlock_Custome_Text = &price;
  auto& up = ui::button(card, "Upgrade", {kCardW / 2 - 160, 428, 320, 96}, "UI/Button_Wide",
                        "Upgrade", tiers, "Upgrades_Super_Ninja");
  tiers.button_Custome_Unlock_Or_Select = &up;
  tiers.image_Custome_Unlock_Or_Select = up.game_object().get_component<engine::Image>();
}

}  // namespace

std::array<engine::GameObject*, 3> fill_tier_panel(engine::GameObject& panel, Tiers& tiers) {
  engine::Scene& scene = panel.scene();
  const auto looks = art::player_looks();
  std::array<engine::GameObject*, 3> figures{};
  std::vector<engine::SceneSprite> art;
  const engine::Vec3 offset = stand_offset(panel);
  for (int c = 0; c < 3; ++c) {
    const art::FigureLook& look = looks[static_cast<size_t>(c)];
    for (const SetStep& s : kSetSteps[c]) tiers.*s.set = sprite_set(look, s.step);
    figures[c] = &build_panel_figure(scene, look, offset);
    tiers.*figure_field(c, false) = slots_of(*figures[c]->find_child("Stand"));
    for (auto& sprite : art::figure_sprites(look, 1, art::kMaxStep, kStandScale))
      art.push_back(std::move(sprite));
  }
  scene.declare_sprites(std::move(art));
  // A frame around the window the figure stands in; nothing opaque covers it.
  auto& frame = ui::image(panel, "Figure_Frame", kWindow, "UI/Tier_Frame");
  frame.raycast_target = false;
  add_card(panel, tiers);
  return figures;
}

void dress_menu_figures(Tiers& tiers, std::span<engine::GameObject* const, 3> menu_figures) {
  for (int c = 0; c < 3; ++c)
    if (menu_figures[c]) tiers.*figure_field(c, true) = slots_of(*menu_figures[c]);
}

}  // namespace content
