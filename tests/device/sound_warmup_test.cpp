/*
 * Checks that SoundWarmup makes registered clips ahead of use on a worker thread, in the right
 * order and despite a failing one. Each test registers recipes, starts a warmup in an inner scope
 * and polls for up to ten seconds. The results are read only after that scope has ended the
 * warmup.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "device/sdl/sound_warmup.h"
#include "engine/engine.h"

namespace {

TEST(SoundWarmup, MakesWhatTheSceneNamesFirstThenTheShortest) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, 1);
  std::mutex mutex;
  std::vector<std::string> made;
  auto recipe = [&](const std::string& name) {
    // The name is captured by value because the recipe outlives this call; the mutex and the list
    // belong to the test.
    return [&, name] {
      std::lock_guard lock(mutex);
      made.push_back(name);
      return engine::SoundClip{name, 1000, std::vector<int16_t>(10, 0)};
    };
  };
  // Registered out of order on purpose: Theme is the longest but the scene names it, so it comes
  // first, then 0.1, 1 and 3 seconds.
  engine.resources().add_sound("Long", 3.0f, recipe("Long"));
  engine.resources().add_sound("Short", 0.1f, recipe("Short"));
  engine.resources().add_sound("Theme", 8.0f, recipe("Theme"));
  engine.resources().add_sound("Middle", 1.0f, recipe("Middle"));
  engine.scenes().add("S", [](engine::Scene& s) {
    s.create("Music").add_component<engine::AudioSource>().set_clip("Theme");
  });
  engine.load_scene_now("S");
  {
    device::SoundWarmup warmup;
    warmup.start(engine);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      {
        // The lock is released before each sleep, so the worker can add to the list.
        std::lock_guard lock(mutex);
        if (made.size() == 4) break;
      }
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the clips were never made";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(made, (std::vector<std::string>{"Theme", "Short", "Middle", "Long"}));
  // Made once: asking again gives the same clip without making it anew.
  EXPECT_EQ(engine.resources().find_sound("Theme")->samples.size(), 10u);
  EXPECT_EQ(made.size(), 4u);
}

// A clip whose making fails on the worker is told of and left for later; the
// program goes on and the others are made.
TEST(SoundWarmup, AClipThatFailsIsToldOfAndTheRestAreMade) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, 1);
  std::atomic<int> made{0};
  // Being shorter than Fine, this clip is tried first, so Fine being made shows that the worker
  // survived the exception.
  engine.resources().add_sound(
      "Broken", 0.1f, []() -> engine::SoundClip { throw std::runtime_error("no samples"); });
  engine.resources().add_sound("Fine", 1.0f, [&] {
    ++made;
    return engine::SoundClip{"Fine", 1000, std::vector<int16_t>(10, 0)};
  });
  // Capturing starts before the worker does, so its message can't be missed.
  testing::internal::CaptureStderr();
  {
    device::SoundWarmup warmup;
    warmup.start(engine);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (made == 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the good clip was never made";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find("could not make \"Broken\" ahead: no samples"),
      std::string::npos);
  EXPECT_EQ(engine.resources().find_sound("Fine")->samples.size(), 10u);
}

}  // namespace
