#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/ui/video_reel.h"
#include "fixture.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/shop/Video_Like_Controller.h"

// The real Menu scene, its quest, store and follow panels played through their buttons.
class RewardsFixture : public GameFixture {
 protected:
  void TearDown() override {
    if (engine) engine->set_rewarded_video(nullptr);
    GameFixture::TearDown();
    remove_store();
  }
  // A store file instead of memory: reopened later, it holds only what was flushed.
  void use_store(std::unique_ptr<engine::Prefs> store) { make_engine(std::move(store)); }
  // The test's own store file: tests run at once, in this build and in others.
  const std::string path = ::testing::TempDir() + "rewards_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
  void remove_store() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    for (int i = 1; i <= engine::Prefs::kBackupCount; ++i)
      std::filesystem::remove(engine::Prefs::backup_path(path, i), ec);
  }
  void with_reel() {
    reel = std::make_unique<content::VideoReel>(*engine);
    engine->set_rewarded_video(reel.get());
  }
  // Writes the first-launch defaults, then `keys`, then opens the hub.
  game::Upgrades_Shop& open(const std::vector<std::pair<std::string, int32_t>>& keys = {}) {
    load("Menu");
    for (auto& [k, v] : keys) prefs->set(k, v);
    load("Menu");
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
};
