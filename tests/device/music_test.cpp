// The game's music as a player hears it: the real device and SDL_mixer, recorded
// through SDL's disk audio driver into a file of raw samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/content.h"
#include "device/sdl/device.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;  // the device opens 44.1 kHz, 16-bit stereo
constexpr int kFramesPerSecond = 60;

struct Recording {
  std::vector<int16_t> samples;  // interleaved left, right
  // The loudest sample in [from, to) seconds of the recording.
  int peak(double from, double to) const {
    const size_t a = std::min(samples.size(), size_t(from * kRate) * 2);
    const size_t b = std::min(samples.size(), size_t(to * kRate) * 2);
    int top = 0;
    for (size_t i = a; i < b; ++i) top = std::max(top, std::abs(int(samples[i])));
    return top;
  }
  double seconds() const { return double(samples.size()) / 2 / kRate; }
};

// Plays `scene` for `seconds` of real time on a fresh game, with the Music
// slider at `music_volume`, and returns what the sound card was given.
Recording record(const char* scene, float music_volume, float seconds) {
  const fs::path file =
      fs::temp_directory_path() / ("stormleaf_music_" + std::to_string(std::random_device{}()));
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    auto prefs = engine::Prefs::open_in_memory();
    engine::Engine engine(*prefs, 3);
    content::register_all(engine);
    engine.settings().music_volume = music_volume;
    device::DeviceConfig config;
    config.video_driver = "offscreen";
    config.audio_driver = "disk";
    config.software_renderer = true;
    config.vsync = false;
    config.art_cache_dir = "";
    device::SdlDevice device(engine, config);
    engine.load_scene_now(scene);
    const int frames = int(seconds * kFramesPerSecond);
    for (int i = 0; i < frames; ++i)
      if (!device.fixed_frame(1.0f / kFramesPerSecond, true)) break;
  }
  Recording out;
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  out.samples.resize(bytes.size() / sizeof(int16_t));
  std::copy_n(bytes.data(), out.samples.size() * sizeof(int16_t),
              reinterpret_cast<char*>(out.samples.data()));
  fs::remove(file);
  return out;
}

TEST(Music, TheMenuPlaysItsLoopWithinTheFirstSecondAndTheSliderSilencesIt) {
  const Recording heard = record(content::kFirstScene, 1.0f, 1.6f);
  ASSERT_GT(heard.seconds(), 1.0) << "the disk driver recorded too little";
  EXPECT_GT(heard.peak(0, 1.0), 1000) << "the Menu is silent in its first second";

  const Recording quiet = record(content::kFirstScene, 0.0f, 1.6f);
  ASSERT_GT(quiet.seconds(), 1.0);
  EXPECT_EQ(quiet.peak(0, quiet.seconds()), 0) << "the Music slider at 0 still lets music through";
}

}  // namespace
