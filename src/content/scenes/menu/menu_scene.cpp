/*
 * Builds the menu scene: scenery and hidden figures first, then one hub object carrying the shop,
 * roster, book and tier components, then the canvases whose panels and buttons work on them. The
 * shop is the meeting point: panels, figures and backdrops are handed to it as plain pointers. The
 * hub object stays inactive during the wiring and is switched on by the last statement, so
 * references have to be set before that. Canvas orders 10, 20 and 30 stack the menu, the
 * transformation panel and the counters.
 */
#include <string>

#include "content/art/art.h"
#include "content/scenes/menu/menu_books.h"
#include "content/scenes/menu/menu_hub.h"
#include "content/scenes/menu/menu_idle.h"
#include "content/scenes/menu/menu_quit.h"
#include "content/scenes/menu/menu_replays.h"
#include "content/scenes/menu/menu_rewards.h"
#include "content/scenes/menu/menu_tiers.h"
#include "content/scenes/scenes.h"
#include "content/scenes/settings/settings_screen.h"
#include "content/ui/backdrop.h"
#include "content/ui/screen_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/save/Set_First_Log_Game.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

namespace content {

namespace {

using Shop = game::Upgrades_Shop;

// The menu figures stand on a layer below the transformation panel's plate,
// which hides them while that panel shows its own figure above it.
constexpr const char* kFigureLayer = "Boss";
// Also feeds kPedestalAt: at 1.5 the pedestal's y is 0.7 - 2.5 * 1.5 = -3.05, so resizing the
// figures moves the pedestal with their feet.
constexpr float kFigureScale = 1.5f;
// The three figures share this one spot, so showing two at once would draw them over each other.
constexpr engine::Vec3 kFigureHome{-4.5f, -1.1f, 0};
// Under the figure's feet while the character panel is open.
constexpr engine::Vec3 kPedestalAt{-3.45f, 0.7f - 2.5f * kFigureScale, 0};
constexpr int kNotices = 4;

engine::GameObject& world_sprite(engine::Scene& scene, const char* name, const char* sprite,
                                 const char* layer, int order, engine::Vec3 at) {
  auto& o = scene.create(name);
  o.transform.position = at;
  auto& r = o.add_component<engine::SpriteRenderer>();
  r.set_sprite(sprite);
  r.set_sorting_layer(layer);
  r.order_in_layer = order;
  return o;
}

// Builds one figure per character, all hidden. The index is the roster order, which the shop's
// menu slots and dress_menu_figures both rely on, so the array must not be reordered.
std::array<engine::GameObject*, 3> add_menu_figures(engine::Scene& scene) {
  std::array<engine::GameObject*, 3> figures{};
  const auto looks = art::player_looks();
  for (int c = 0; c < 3; ++c) {
    const art::FigureLook& look = looks[static_cast<size_t>(c)];
    auto& root = scene.create(std::string("Menu_") + look.name);
    root.transform.position = kFigureHome;
    root.transform.scale = {kFigureScale, kFigureScale, 1};
    art::build_figure(root, look, kFigureLayer);
    root.set_active(false);
    figures[c] = &root;
  }
  return figures;
}

}  // namespace

void register_menu(engine::Engine& engine) { menu::register_animations(engine); }

void build_menu(engine::Scene& scene) {
  // First object of the first scene: the first-launch defaults run before anything reads the store.
  scene.create("Set_First_Log_Game").add_component<game::Set_First_Log_Game>();

  // Needed before fill_tier_panel, which looks the camera up to place its figures; without one it
  // falls back to a half height of 11 units and an eye at the origin.
  add_camera(scene);
  add_background(scene, "Dusk_Forest");
  auto& backdrop = world_sprite(scene, "Menu_Panel_Object", "Menu/Backdrop", "Ground", 100, {});
  backdrop.set_active(false);
  auto& pedestal = world_sprite(scene, "Menu_Pedestal", "Menu/Pedestal", "Items", 0, kPedestalAt);
  pedestal.set_active(false);
  // Shares the menu figures' sorting layer; the high order within that layer is what puts this
  // plate in front of them.
  auto& tier_backdrop =
      world_sprite(scene, "Custome_Object", "Menu/Tier_Backdrop", kFigureLayer, 1000, {});
  tier_backdrop.set_active(false);
  const auto menu_figures = add_menu_figures(scene);
  add_menu_idle(scene, menu_figures);

  // Inactive until wired, so that every component starts with its references set.
  auto& hub = scene.create("Upgrades_Shop");
  hub.set_active(false);
  auto& shop = hub.add_component<Shop>();
  auto& roster = hub.add_component<game::Character_Ablity_Controller>();
  auto& books = hub.add_component<game::Skill_Upgrades>();
  auto& tiers = hub.add_component<game::Tranform_Upgrades>();
  hub.add_component<engine::AudioSource>();
  // The references run both ways: the shop points at the books and tiers, while the roster, books
  // and tiers point back at the shop. The four components sit on one object, so a single
  // activation covers them together.
  shop.menu_Clip = {"Level_Up", "Click"};
  shop.skill_Upgrades_Script = &books;
  shop.tranform_Upgrades_Script = &tiers;
  roster.upgrades_Shop_Script = &shop;
  books.upgrades_Shop_Script = &shop;
  tiers.upgrades_Shop_Script = &shop;
  shop.Menu_Panel_Object = &backdrop;
  shop.custome_Object = &tier_backdrop;
  for (int c = 0; c < 3; ++c) shop.ryko_Veyd_Menu[c] = menu_figures[c];
  // Slots 0 to 2 hold the figures in roster order and slot 3 the pedestal, so code that walks only
  // the three characters does not touch it.
  shop.ryko_Veyd_Menu[3] = &pedestal;
  // Stores the figures' part renderers in `tiers`, which has to happen while the hub is still
  // inactive. It also switches on each figure's Aura part.
  dress_menu_figures(tiers, menu_figures);

  auto& nav = add_navigation(scene);
  auto& canvas = ui::canvas(scene, "Menu_Canvas", 10);
  auto& tabs = menu::add_tabs(canvas, shop);
  auto& play = ui::button(canvas, "Play", ui::centred({990, 600}, {280, 110}), "Menu/Tab_Play", "",
                          shop, "Open_Play_Game");
  // The caption is a child laid out in the button's own coordinates, so its 280 x 110 must follow
  // the button's size. The button itself is given an empty caption.
  ui::label(play.game_object(), "Caption", {0, 0, 280, 110}, 48, "Play");
  play.focus_priority = 1;
  // Both end above the panels' bottom edge (y 740), so an open panel hides them whole.
  auto& settings = add_settings_button(canvas, ui::centred({990, 706}, {240, 64}));
  // Before the panels, which cover it as they cover the settings button.
  auto& replays = menu::add_replays(canvas, ui::centred({720, 706}, {240, 64}), shop);
  // The hub's own controls, grouped so they can be switched together. A new button on the bare hub
  // has to join this list, or it stays outside that switching.
  shop.buton_Object_SetActive = {&tabs, &play.game_object(), &settings.game_object(),
                                 &replays.game_object()};

  using menu::Backing;
  // Each panel is framed, stored in the shop and then filled. The pointer has to be assigned first
  // because the fill call dereferences it. The play and boss panels are wired to `nav`, the book
  // panel to `books`.
  shop.character_Menu = &menu::add_frame(canvas, "Character_Menu", "", Backing::None);
  menu::fill_character_panel(*shop.character_Menu, shop, roster);
  shop.quest_Object = &menu::add_frame(canvas, "Quest_Object", "Quests");
  fill_quest_panel(*shop.quest_Object, shop);
  shop.skill_Object = &menu::add_frame(canvas, "Skill_Object", "", Backing::Plain);
  fill_book_panel(*shop.skill_Object, books);
  shop.play_Game_Image_Object = &menu::add_frame(canvas, "Play_Game_Image_Object", "Play");
  menu::fill_play_panel(*shop.play_Game_Image_Object, nav);
  shop.boss_Changelle_Image_Object =
      &menu::add_frame(canvas, "Boss_Changelle_Image_Object", "Boss Challenge");
  menu::fill_boss_panel(*shop.boss_Changelle_Image_Object, nav);
  shop.like_Video_Object = &menu::add_frame(canvas, "Like_Video_Object", "Free Gems");
  // The returned controller can be ignored here, since the call has already added it to the panel.
  fill_follow_panel(*shop.like_Video_Object, shop);
  // The store brings its own title.
  shop.shop_Store_Object = &menu::add_frame(canvas, "Shop_Store_Object", "");
  fill_store_panel(*shop.shop_Store_Object, shop);

  auto& custome_canvas = ui::canvas(scene, "Custome_Canvas", 20);
  auto& custome_panel = menu::add_frame(custome_canvas, "Custome_Panel", "", Backing::None);
  // This panel stays switched on inside a canvas that is switched off below, so its visibility
  // hangs on the canvas alone.
  custome_panel.set_active(true);
  // The returned figures are objects of the scene, not children of this canvas, so hiding the
  // canvas does not hide them. Being parked at (-100, -100) is what keeps them out of view.
  const auto tier_figures = fill_tier_panel(custome_panel, tiers);
  for (int c = 0; c < 3; ++c) shop.ryko_Veyd_Custome[c] = tier_figures[c];
  custome_canvas.set_active(false);
  shop.custome_Canvas = &custome_canvas;
  // Runs once every pointer in the list is set, since each is dereferenced. A panel added above
  // needs an entry here to get its close control.
  for (auto* panel : {shop.character_Menu, shop.quest_Object, shop.skill_Object,
                      shop.play_Game_Image_Object, shop.boss_Changelle_Image_Object,
                      shop.like_Video_Object, shop.shop_Store_Object, &custome_panel})
    menu::add_close(*panel, shop);

  // Counters and notices stay above every panel.
  auto& top = ui::canvas(scene, "Counter_Canvas", 30);
  menu::add_counters(top, shop);
  menu::add_notices(top, shop, kNotices);
  // Placed on the menu canvas after the panels, so it covers them; the canvases of order 20 and 30
  // still draw above it.
  menu::add_quit_prompt(canvas);

  hub.set_active(true);
}

}  // namespace content
