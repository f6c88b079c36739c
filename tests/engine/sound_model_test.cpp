/*
 * Tests sound as the engine models it, without a device: playing a source queues events, and
 * engine steps advance clips and mixer blends. The fixture builds one scene with one source, a
 * half-second clip and two mixer presets. Time moves only when a test calls frames, so durations
 * are counted in steps of 1/60 s. A last test covers the headless platform's web pages and
 * rewarded videos.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

class SoundModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.resources().add_sound({"Beep", 1000, std::vector<int16_t>(500, 100)});  // 0.5 s
    engine.scenes().add(
        "S", [](engine::Scene& s) { s.create("Speaker").add_component<engine::AudioSource>(); });
    engine.load_scene("S");
    // A plain pointer into the loaded scene, so it has to be fetched after load_scene.
    source = engine.scene()->find("Speaker")->get_component<engine::AudioSource>();
    engine.mixer().add_preset("Normal", {{"sfx", 1.0f}, {"music", 0.6f}});
    engine.mixer().add_preset("Silent", {{"sfx", 0.0f}, {"music", 0.0f}});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
  }
  // Declared before engine, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs};
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundModelTest, SourcePlaysOneClipUntilItEndsOrStops) {
  source->set_clip("Beep");
  source->play();
  ASSERT_EQ(engine.sound_events().size(), 1u);
  EXPECT_EQ(engine.sound_events()[0].kind, engine::SoundEvent::Kind::Play);
  EXPECT_EQ(engine.sound_events()[0].clip, "Beep");
  engine.time().time_scale = 0;  // sound runs in real time, paused or not
  // 20 frames are 0.33 s of the 0.5 s clip. The 12 after them make 0.53 s, just past its end.
  frames(20);
  EXPECT_TRUE(source->is_playing());
  frames(12);
  EXPECT_FALSE(source->is_playing());
  source->play();
  source->stop();
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(engine.sound_events().back().kind, engine::SoundEvent::Kind::Stop);
  // Drops the earlier events, so the check below sees only what the unknown clip adds.
  engine.sound_events().clear();
  source->set_clip("No_Such_Clip");
  source->play();
  EXPECT_TRUE(engine.sound_events().empty()) << "an empty player makes no sound";
}

// With no device to drain them (a headless run of many battles) the queued
// sounds stay few: the newest are kept, in order.
TEST_F(SoundModelTest, AnUndrainedQueueKeepsItsNewestEventsOnly) {
  source->set_clip("Beep");
  for (int i = 0; i < 100000; ++i) {
    source->play();
    source->stop();
  }
  EXPECT_LE(engine.sound_events().size(), 1024u);
  // Reading the last two events of a shorter queue would be undefined, so this stops the test
  // first.
  ASSERT_GE(engine.sound_events().size(), 2u);
  EXPECT_EQ(engine.sound_events().back().kind, engine::SoundEvent::Kind::Stop);
  EXPECT_EQ(engine.sound_events().end()[-2].kind, engine::SoundEvent::Kind::Play);
}

TEST_F(SoundModelTest, MixerBlendsToAPresetOverItsTransitionTime) {
  EXPECT_FLOAT_EQ(engine.mixer().volume("music"), 0.6f);
  // An unknown preset is refused, and the blend below still starts from the Normal levels.
  EXPECT_FALSE(engine.mixer().transition_to("Loud", 1));
  ASSERT_TRUE(engine.mixer().transition_to("Silent", 0.5f));
  engine.time().time_scale = 0;
  // 15 frames are 0.25 s, half the transition: sfx goes from 1 to 0.5 and music from 0.6 to 0.3.
  frames(15);
  EXPECT_NEAR(engine.mixer().volume("sfx"), 0.5f, 0.02f);
  EXPECT_NEAR(engine.mixer().volume("music"), 0.3f, 0.02f);
  // Runs to 0.75 s in all, past the end, where the volume must rest on the target and not
  // overshoot.
  frames(30);
  EXPECT_FLOAT_EQ(engine.mixer().volume("sfx"), 0.0f);
  // A transition of zero length takes effect at once, with no frame stepped.
  ASSERT_TRUE(engine.mixer().transition_to("Normal", 0));
  EXPECT_FLOAT_EQ(engine.mixer().volume("sfx"), 1.0f);
  EXPECT_EQ(engine.mixer().current(), "Normal");
}

TEST(PlatformTest, HeadlessPlatformRecordsPagesAndHasNoVideos) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs);
  engine.platform().open_url("https://example.invalid/game");
  EXPECT_EQ(engine.platform().opened_urls.size(), 1u);
  bool rewarded = false;
  EXPECT_FALSE(engine.rewarded_video().is_ready());
  // A refused show returns false and leaves the reward callback uncalled.
  EXPECT_FALSE(engine.rewarded_video().show([&] { rewarded = true; }));
  EXPECT_FALSE(rewarded);
}

}  // namespace
