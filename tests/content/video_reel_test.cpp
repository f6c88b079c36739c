/*
 * Checks the rewarded video: the payment, the skip button, leaving the scene, and how the overlay
 * covers what lies beneath. The fixture installs a reel in the engine, and start() shows it with a
 * callback that counts payments in `paid`. Tests then run time forward or press buttons and
 * compare that count with the objects left in the scene.
 */
#include "content/ui/video_reel.h"

#include "game/fixture.h"

namespace {

class VideoReelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    reel = std::make_unique<content::VideoReel>(*engine);
    engine->set_rewarded_video(reel.get());
    load("Menu");
    frames(1);
  }
  void TearDown() override {
    // The engine was given a raw pointer, so it is cleared before the base tears down and before
    // the member that owns the reel is destroyed.
    engine->set_rewarded_video(nullptr);
    GameFixture::TearDown();
  }
  // Shows a reel that counts its payments.
  void start() {
    ASSERT_TRUE(engine->rewarded_video().is_ready());
    ASSERT_TRUE(engine->rewarded_video().show([this] { ++paid; }));
  }
  content::ReelPlayer* showing() { return content::showing_reel(*engine->scene()); }

  std::unique_ptr<content::VideoReel> reel;
  int paid = 0;
};

TEST_F(VideoReelTest, PaysOnceWhenWatchedToTheEndAndThenGoes) {
  start();
  EXPECT_FALSE(engine->rewarded_video().is_ready()) << "one reel at a time";
  // The refused callback would add 100, so a payment from it could not pass for the single
  // expected one.
  EXPECT_FALSE(engine->rewarded_video().show([this] { paid += 100; }));
  // Stops half a second short of the end; the run of one second below then crosses it.
  run(content::kReelSeconds - 0.5f);
  EXPECT_EQ(paid, 0) << "not before the end";
  ASSERT_NE(showing(), nullptr);
  EXPECT_GT(showing()->elapsed(), 10.0f);
  run(1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(showing(), nullptr);
  EXPECT_EQ(engine->scene()->find("Video_Reel"), nullptr) << "the overlay is gone";
  EXPECT_TRUE(engine->rewarded_video().is_ready());
}

TEST_F(VideoReelTest, SkipButtonForfeitsTheReward) {
  start();
  run(5);
  auto* skip = engine->scene()->find("Skip");
  ASSERT_NE(skip, nullptr);
  auto centre = skip->get_component<engine::Button>()->canvas_rect().centre();
  engine->input().queue_pointer({1, engine::PointerPhase::Down, centre});
  frames(1);
  engine->input().queue_pointer({1, engine::PointerPhase::Up, centre});
  frames(1);
  EXPECT_EQ(showing(), nullptr);
  // A whole reel's length passes after the skip, so a late payment would be counted.
  run(content::kReelSeconds);
  EXPECT_EQ(paid, 0);
}

TEST_F(VideoReelTest, LeavingTheSceneDropsTheRewardWithTheReel) {
  start();
  run(3);
  load("Map");
  run(content::kReelSeconds);
  EXPECT_EQ(paid, 0);
}

// The world behind is not drawn while the reel covers it, and comes back after.
TEST_F(VideoReelTest, ParksTheScenesCameraWhileItPlays) {
  auto camera = [&] { return engine->scene()->cameras().front()->game_object().active_self(); };
  ASSERT_FALSE(engine->scene()->cameras().empty());
  // The first pass finishes and pays, the second skips and does not, which leaves `paid` at 1. The
  // second start also needs the first reel to be gone.
  for (bool to_end : {true, false}) {
    start();
    EXPECT_FALSE(camera());
    run(2);
    engine->dispatch([&] { to_end ? showing()->finish() : showing()->skip(); });
    EXPECT_TRUE(camera());
  }
  EXPECT_EQ(paid, 1);
}

TEST_F(VideoReelTest, CoversTheSceneSoPressesBeneathDoNothing) {
  start();
  frames(1);
  engine::UiRouter router;
  auto* hit = router.hit_test(*engine->scene(), {640, 400});
  ASSERT_NE(hit, nullptr);
  // Climbs from the object hit to its ancestors; meeting the overlay's root means the press was
  // caught, and the test ends there as passed.
  for (auto* o = &hit->game_object(); o; o = o->parent())
    if (o->name == "Video_Reel") return;
  FAIL() << "a press in the middle reaches " << hit->game_object().name;
}

TEST_F(VideoReelTest, EveryPictureItShowsIsRegisteredAndDeclarable) {
  auto sprites = content::reel_sprites(engine->resources());
  EXPECT_GE(sprites.size(), 10u);
  for (const auto& s : sprites) {
    EXPECT_NE(engine->resources().find_sprite(s.sprite), nullptr) << s.sprite;
    EXPECT_GT(s.canvas_width, 0) << s.sprite;
  }
  start();
  auto* reel_root = engine->scene()->find("Video_Reel");
  ASSERT_NE(reel_root, nullptr);
  for (auto* o : engine->scene()->objects()) {
    bool in_reel = false;
    // The climb starts at the object itself, so the root counts as part of the reel.
    for (auto* p = o; p; p = p->parent()) in_reel = in_reel || p == reel_root;
    auto* image = o->get_component<engine::Image>();
    if (!in_reel || !image || o->name == "Backdrop" || o->name == "Strip") continue;
    EXPECT_NE(image->sprite(), nullptr) << "reel image " << o->name << " has no art";
  }
}

}  // namespace
