#pragma once
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/figure.h"
#include "content/art/looks.h"
#include "content/scenes/backdrop.h"
#include "content/scenes/menu_books.h"
#include "content/scenes/menu_tiers.h"
#include "content/scenes/ui_kit.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "fixture.h"
#include "game/save/Set_First_Log_Game.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

// The hub with the book and transformation panels and just the buttons that
// reach them, until the Menu scene holds them.
inline void build_books_menu(engine::Scene& scene) {
  namespace ui = content::ui;
  scene.create("Set_First_Log_Game").add_component<game::Set_First_Log_Game>();
  content::add_camera(scene);
  auto& object = scene.create("Menu_Hub");
  object.add_component<engine::AudioSource>();
  auto& hub = object.add_component<game::Upgrades_Shop>();
  auto& roster = object.add_component<game::Character_Ablity_Controller>();
  auto& books = object.add_component<game::Skill_Upgrades>();
  auto& tiers = object.add_component<game::Tranform_Upgrades>();
  hub.skill_Upgrades_Script = &books;
  hub.tranform_Upgrades_Script = &tiers;
  roster.upgrades_Shop_Script = books.upgrades_Shop_Script = tiers.upgrades_Shop_Script = &hub;
  hub.menu_Clip = {"Menu/Upgrade", "Menu/Select"};

  std::array<engine::GameObject*, 3> figures{};
  for (int c = 0; c < 3; ++c) {
    figures[c] = &scene.create("Menu_Figure_" + std::to_string(c + 1));
    content::art::build_figure(*figures[c], content::art::player_looks()[c], "Player");
    hub.ryko_Veyd_Menu[c] = figures[c];
  }
  content::dress_menu_figures(tiers, figures);

  auto& canvas = ui::canvas(scene, "Menu_Canvas", 0);
  auto& tabs = ui::group(canvas, "Tabs", {0, 0, 1280, 100});
  const char* tab_handlers[] = {"Open_Character", "Opent_Skill", "Open_Custome", "End_All_UI"};
  for (int i = 0; i < 4; ++i)
    ui::button(tabs, tab_handlers[i], {20 + 200.0f * float(i), 10, 180, 80}, "UI/Button_Wide",
               tab_handlers[i], hub, tab_handlers[i]);
  hub.buton_Object_SetActive = {&tabs};

  auto& characters = ui::group(canvas, "Characters", {140, 180, 1000, 560});
  engine::Button** select[] = {&roster.rykon_Button_Select, &roster.veydo_Button_Select,
                               &roster.malvek_Button_Select};
  const char* chose[] = {"Rykon_Character_Chose", "Veydo_Character_Chose",
                         "Malvek_Character_Chose"};
  for (int c = 0; c < 3; ++c)
    *select[c] = &ui::button(characters, chose[c], {20 + 200.0f * float(c), 20, 180, 80},
                             "UI/Button_Wide", chose[c], roster, chose[c]);
  hub.character_Menu = &characters;
  characters.set_active(false);

  auto& skill = ui::group(canvas, "Skill_Panel", {140, 180, 1000, 560});
  content::fill_book_panel(skill, books);
  hub.skill_Object = &skill;
  skill.set_active(false);

  auto& custome_canvas = ui::canvas(scene, "Custome_Canvas", 1);
  auto& custome = ui::group(custome_canvas, "Custome_Panel", {140, 180, 1000, 560});
  hub.ryko_Veyd_Custome = content::fill_tier_panel(custome, tiers);
  ui::button(custome_canvas, "Close", {1180, 20, 80, 80}, "UI/Button_Close", {}, hub, "End_All_UI");
  hub.custome_Canvas = &custome_canvas;
  hub.custome_Object = &custome;
  custome_canvas.set_active(false);
}

// The Menu scene with a player's progress, its skill-book and transformation
// panels at hand, pressed with a finger the way a player presses them.
class MenuBooksFixture : public GameFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, int>>;

 protected:
  // First launch writes the defaults; the overrides go on top; then the menu opens again.
  void menu(const Overrides& overrides = {}) {
    if (engine->scenes().index_of(kScene) < 0) engine->scenes().add(kScene, build_books_menu);
    load(kScene);
    frames(1);
    for (const auto& [key, value] : overrides) prefs->set(key, value);
    load(kScene);
    frames(2);
  }
  // The same on a store file of its own, so a test can read what reached the disk.
  void menu_on_disk(const Overrides& overrides = {}) {
    dir_ = std::filesystem::temp_directory_path() /
           ("stormleaf-books-" + std::to_string(::getpid()) + "-" + std::to_string(++files_));
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "progress.db").string();
    make_engine(engine::Prefs::open_file(file_));
    menu(overrides);
  }
  // What a fresh start of the game would read: the store as it is on disk.
  std::unique_ptr<engine::Prefs> on_disk() { return engine::Prefs::open_file(file_); }
  void TearDown() override {
    GameFixture::TearDown();
    prefs.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  game::Upgrades_Shop& hub() {
    return *engine->scene()->find_object_of_type<game::Upgrades_Shop>();
  }
  game::Skill_Upgrades& books() {
    return *engine->scene()->find_object_of_type<game::Skill_Upgrades>();
  }
  game::Tranform_Upgrades& tiers() {
    return *engine->scene()->find_object_of_type<game::Tranform_Upgrades>();
  }

  // The button bound to `handler` that a finger can reach now, or null.
  engine::Button* shown_button(const std::string& handler) {
    for (auto* o : engine->scene()->objects())
      if (auto* b = o->get_component<engine::Button>())
        if (b->on_click.name() == handler && o->active_in_hierarchy()) {
          engine::UiRouter probe;
          engine::Widget* hit = probe.hit_test(*engine->scene(), b->canvas_rect().centre());
          if (hit && engine::button_for(*hit) == b) return b;
        }
    return nullptr;
  }
  // A finger down and up on the button bound to `handler`, as a player would
  // press it, enabled or not; false when no such button is on screen.
  bool press(const std::string& handler) {
    engine::Button* b = shown_button(handler);
    if (!b) return false;
    engine->input().queue_pointer({3, engine::PointerPhase::Down, b->canvas_rect().centre()});
    frames(1);
    engine->input().queue_pointer({3, engine::PointerPhase::Up, b->canvas_rect().centre()});
    frames(1);
    return true;
  }
  static std::string text(const engine::Text* t) { return t ? t->text() : "<none>"; }

  static constexpr const char* kScene = "Books_Menu";
  std::filesystem::path dir_;
  std::string file_;
  int files_ = 0;
};
