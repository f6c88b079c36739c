#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/content.h"
#include "content/sound/sound.h"
#include "content/sound/synth.h"
#include "engine/engine.h"
#include "game/fixture.h"

namespace {

using namespace content::sound;

class SoundTest : public GameFixture {
 protected:
  void SetUp() override { make_engine(nullptr, 1); }
};

int peak_of(const engine::SoundClip& c) {
  int top = 0;
  for (int16_t s : c.samples) top = std::max(top, std::abs(int(s)));
  return top;
}

bool any_made(const engine::Resources& res) {
  for (auto& recipe : res.sounds())
    if (recipe->made()) return true;
  return false;
}

TEST_F(SoundTest, NothingIsSynthesisedUntilAClipIsHeard) {
  EXPECT_FALSE(any_made(engine->resources())) << "registering made a clip";
  // The headless game plays the menu a while: lengths are known, nothing is made.
  engine->load_scene_now(content::kFirstScene);
  auto& speaker = engine->scene()->create("Speaker").add_component<engine::AudioSource>();
  speaker.set_clip("Music_Menu");
  speaker.play();
  for (int i = 0; i < 120; ++i) engine->step(1.0f / 60);
  EXPECT_TRUE(speaker.is_playing());
  EXPECT_FALSE(any_made(engine->resources()));
  // The first time a device asks, it is made, at the length told up front.
  const engine::SoundClip* clip = engine->resources().find_sound("Music_Menu");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), *engine->resources().sound_length("Music_Menu"));
  EXPECT_EQ(clip->name, "Music_Menu");
}

TEST_F(SoundTest, EveryScreenAsksForItsLoopAndSharesTheMenusBetweenBattles) {
  struct Case {
    const char* scene;
    const char* music;
  };
  // In the order a player goes: the menu's loop carries on from screen to screen.
  for (const Case& c :
       {Case{"Menu", "Music_Menu"}, Case{"Map", "Music_Menu"}, Case{"Level", "Music_Menu"},
        Case{"Play", "Music_Battle"}, Case{"Arena", "Music_Menu"}, Case{"Boss_Level", "Music_Menu"},
        Case{"Play_Boss", "Music_Battle"}, Case{"Menu", "Music_Menu"}}) {
    engine->load_scene_now(c.scene);
    EXPECT_EQ(engine->music().clip(), c.music) << c.scene;
    const auto length = engine->resources().sound_length(c.music);
    ASSERT_TRUE(length.has_value()) << c.music;
  }
  EXPECT_FALSE(any_made(engine->resources())) << "asking for a loop made it headless";
}

TEST(SoundTable, EveryRecipeLastsAboutAsLongAsItsTableSays) {
  // Clips are cut or padded to the table's length: a recipe grown or shrunk
  // since would lose its tail or gain silence.
  for (size_t i = 0; i < clip_specs().size(); ++i) {
    SCOPED_TRACE(clip_specs()[i].name);
    EXPECT_NEAR(float(natural_wave(i).size()) / float(kRate), clip_specs()[i].seconds, 0.005f);
  }
}

TEST_F(SoundTest, EveryClipIsAudibleUnclippedAndClickFree) {
  ASSERT_GE(clip_specs().size(), 15u);
  for (const ClipSpec& spec : clip_specs()) {
    SCOPED_TRACE(spec.name);
    const engine::SoundClip* c = engine->resources().find_sound(spec.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sample_rate, kRate);
    EXPECT_EQ(c->samples.size(), size_t(samples_for(spec.seconds)));
    ASSERT_GT(c->samples.size(), size_t(kRate / 50));
    // Near -3 dBFS: loud, with headroom, and never pinned at full scale.
    int peak = peak_of(*c);
    EXPECT_GT(peak, int(0.6f * 32767));
    EXPECT_LT(peak, int(0.75f * 32767));
    // Both ends ramp from and to silence.
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_LT(std::abs(int(c->samples[i])), 800) << "start " << i;
      EXPECT_LT(std::abs(int(c->samples[c->samples.size() - 1 - i])), 800) << "end " << i;
    }
    if (spec.music) {
      EXPECT_GT(c->length(), 3.0f);
      EXPECT_LT(c->length(), 12.0f);
    } else {
      EXPECT_LT(c->length(), 2.5f);
    }
  }
}

TEST_F(SoundTest, PresetsSetTheGroupVolumes) {
  struct Case {
    const char* preset;
    float sfx, music;
  };
  for (const Case& c : {Case{"Normal", 1.0f, 0.6f}, Case{"Silent", 0.0f, 0.0f}}) {
    ASSERT_TRUE(engine->mixer().transition_to(c.preset, 0)) << c.preset;
    engine->mixer().update(0.1f);
    EXPECT_FLOAT_EQ(engine->mixer().volume("sfx"), c.sfx) << c.preset;
    EXPECT_FLOAT_EQ(engine->mixer().volume("music"), c.music) << c.preset;
  }
}

TEST(SynthTest, SilenceAndEmptyWavesBecomeSilentClipsNotNoise) {
  for (const Wave& w : {Wave{}, Wave(1000, 0.0f)}) {
    auto c = to_clip("Quiet", w);
    ASSERT_FALSE(c.samples.empty());
    EXPECT_EQ(peak_of(c), 0);
  }
}

TEST(SynthTest, ClipStartingAtFullScaleStillRampsAndHitsThePeak) {
  Wave w(4410, 1.0f);  // a DC block: the worst case for clicks at both ends
  w[2000] = -3.0f;
  auto c = to_clip("Step", w);
  EXPECT_EQ(c.samples.front(), 0);
  EXPECT_EQ(c.samples.back(), 0);
  EXPECT_NEAR(peak_of(c), kPeak * 32767, 2);
}

TEST(SynthTest, NoiseDependsOnlyOnItsSeed) {
  EXPECT_EQ(noise(0.01f, 7), noise(0.01f, 7));
  EXPECT_NE(noise(0.01f, 7), noise(0.01f, 8));
  EXPECT_EQ(pluck(220, 0.05f, 3), pluck(220, 0.05f, 3));
}

}  // namespace
