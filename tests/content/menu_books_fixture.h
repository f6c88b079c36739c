#pragma once
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/fixture.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

// The Menu scene with a player's progress, its skill-book and transformation
// panels at hand, pressed with a finger the way a player presses them.
class MenuBooksFixture : public GameFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, int>>;

 protected:
  // First launch writes the defaults; the overrides go on top; then the menu opens again.
  void menu(const Overrides& overrides = {}) {
    load("Menu");
    frames(1);
    for (const auto& [key, value] : overrides) prefs->set(key, value);
    load("Menu");
    frames(2);
  }
  // The same on a store file of its own, so a test can read what reached the disk.
  void menu_on_disk(const Overrides& overrides = {}) {
    dir_ = std::filesystem::temp_directory_path() /
           ("stormleaf-books-" + std::to_string(::getpid()) + "-" + std::to_string(++files_));
    dirs_.push_back(dir_);
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "progress.db").string();
    make_engine(engine::Prefs::open_file(file_));
    menu(overrides);
  }
  // What a fresh start of the game would read: the store as it is on disk.
  std::unique_ptr<engine::Prefs> on_disk() { return engine::Prefs::open_file(file_); }
  void TearDown() override {
    GameFixture::TearDown();
    // A test may open more than one store; each is removed, not only the last.
    for (const auto& d : dirs_) std::filesystem::remove_all(d);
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

  std::filesystem::path dir_;
  std::vector<std::filesystem::path> dirs_;
  std::string file_;
  int files_ = 0;
};
