#pragma once
#include <string>
#include <vector>

#include "content/scenes/menu_rewards.h"
#include "content/scenes/ui_kit.h"
#include "content/scenes/video_reel.h"
#include "fixture.h"
#include "game/save/Set_First_Log_Game.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/shop/Video_Like_Controller.h"

// A hub with the quest, store and follow panels built from their real
// content, as the menu lays them out, played through its buttons.
class RewardsFixture : public GameFixture {
 protected:
  static constexpr int kNotices = 4;

  void SetUp() override {
    GameFixture::SetUp();
    register_scene();
  }
  void TearDown() override {
    if (engine) engine->set_rewarded_video(nullptr);
    GameFixture::TearDown();
  }
  // A store file instead of memory: reopened later, it holds only what was flushed.
  void use_store(std::unique_ptr<engine::Prefs> store) {
    make_engine(std::move(store));
    register_scene();
  }
  void register_scene() {
    engine->scenes().add("Rewards_Test", [](engine::Scene& scene) { build(scene); });
  }
  void with_reel() {
    reel = std::make_unique<content::VideoReel>(*engine);
    engine->set_rewarded_video(reel.get());
  }
  // Writes the first-launch defaults, then `keys`, then opens the hub.
  game::Upgrades_Shop& open(std::vector<std::pair<std::string, int32_t>> keys = {}) {
    load("Rewards_Test");
    for (auto& [k, v] : keys) prefs->set(k, v);
    load("Rewards_Test");
    frames(1);
    return hub();
  }
  game::Upgrades_Shop& hub() {
    return *engine->scene()->find_object_of_type<game::Upgrades_Shop>();
  }
  game::Video_Like_Controller& follow() {
    return *engine->scene()->find_object_of_type<game::Video_Like_Controller>();
  }
  void call(void (game::Upgrades_Shop::*handler)()) {
    engine->dispatch([&] { (hub().*handler)(); });
  }
  // The shown, usable button bound to `handler`, as a finger finds it.
  engine::Button* bound_to(std::string_view handler) {
    std::vector<engine::Widget*> widgets;
    engine::widgets_in_draw_order(*engine->scene(), widgets);
    for (auto* w : widgets)
      if (w->kind() == engine::Widget::Kind::Button) {
        auto* b = static_cast<engine::Button*>(w);
        if (b->interactable && b->on_click.name() == handler) return b;
      }
    return nullptr;
  }
  // A finger down and up on the button: false when none is there to press.
  bool click(std::string_view handler) {
    engine::Button* b = bound_to(handler);
    if (!b) return false;
    auto at = b->canvas_rect().centre();
    engine->input().queue_pointer({1, engine::PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({1, engine::PointerPhase::Up, at});
    frames(1);
    return true;
  }
  std::string text(engine::Text* t) { return t ? t->text() : "<none>"; }
  int32_t key(const char* k) { return prefs->get(k); }

  std::unique_ptr<content::VideoReel> reel;

 private:
  static void build(engine::Scene& scene) {
    scene.create("Set_First_Log_Game").add_component<game::Set_First_Log_Game>();
    auto& hub_object = scene.create("Menu_Hub");
    hub_object.add_component<engine::AudioSource>();
    auto& hub = hub_object.add_component<game::Upgrades_Shop>();
    hub.menu_Clip = {"Upgrade", "Menu_Select"};
    auto& canvas = content::ui::canvas(scene, "Menu_Canvas", 0);
    hub.total_Gold_Text = &content::ui::label(canvas, "Gold", {100, 10, 200, 40}, 28);
    hub.total_Gem_Text = &content::ui::label(canvas, "Gems", {400, 10, 200, 40}, 28);
    hub.duel_point_Text = &content::ui::label(canvas, "Duel", {700, 10, 200, 40}, 28);
    hub.z_Have_Quest = &content::ui::group(canvas, "Badge", {0, 0, 20, 20});
    for (int i = 0; i < kNotices; ++i)
      hub.notice_Text_Text.push_back(
          &content::ui::label(canvas, "Notice_" + std::to_string(i), {0, 700, 400, 40}, 28));
    hub.notice_Text_Ani.assign(kNotices, nullptr);
    engine::Rect area{140, 180, 1000, 560};
    hub.quest_Object = &content::ui::group(canvas, "Quests", area);
    content::fill_quest_panel(*hub.quest_Object, hub);
    hub.shop_Store_Object = &content::ui::group(canvas, "Store", area);
    content::fill_store_panel(*hub.shop_Store_Object, hub);
    hub.like_Video_Object = &content::ui::group(canvas, "Follow", area);
    content::fill_follow_panel(*hub.like_Video_Object, hub);
    for (auto* panel : {hub.quest_Object, hub.shop_Store_Object, hub.like_Video_Object})
      panel->set_active(false);
  }
};
