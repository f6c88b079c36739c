// The game's music as a player hears it: the real device and SDL_mixer, recorded
// through SDL's disk audio driver into a file of raw samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/content.h"
#include "device/sdl/device.h"
#include "engine/engine.h"
#include "runner/session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;  // the device opens 44.1 kHz, 16-bit stereo
// However loaded the machine, the loop is made and heard long before this.
constexpr auto kPatience = std::chrono::seconds(60);

// What the sound card was given, read from the driver's file as it grows.
struct Recording {
  fs::path file;
  std::vector<int16_t> samples;  // interleaved left, right
  size_t read = 0;               // bytes of the file taken in

  void pull() {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const auto size = size_t(in.tellg());
    const size_t whole = (size - read) / sizeof(int16_t) * sizeof(int16_t);
    if (whole == 0) return;
    in.seekg(std::streamoff(read));
    const size_t at = samples.size();
    samples.resize(at + whole / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(samples.data() + at), std::streamsize(whole));
    read += whole;
  }
  // The loudest sample from sample `from` on.
  int peak(size_t from = 0) const {
    int top = 0;
    for (size_t i = std::min(from, samples.size()); i < samples.size(); ++i)
      top = std::max(top, std::abs(int(samples[i])));
    return top;
  }
  double seconds(size_t from = 0) const {
    return samples.size() > from ? double(samples.size() - from) / 2 / kRate : 0;
  }
};

// Plays `scene` on a game assembled as the desktop app does, with the Music
// slider at `music_volume`, until `enough` holds for what was recorded since
// the frame that found the scene's loop made (or for kPatience at most).
// `started` is where that frame's samples began.
Recording record(const char* scene, float music_volume,
                 const std::function<bool(const Recording&, size_t started)>& enough,
                 std::optional<size_t>& started) {
  Recording out;
  out.file =
      fs::temp_directory_path() / ("stormleaf_music_" + std::to_string(std::random_device{}()));
  ::setenv("SDL_DISKAUDIOFILE", out.file.c_str(), 1);
  {
    runner::Session::Config setup = runner::Session::bare(3);
    setup.settings.music_volume = music_volume;
    runner::Session session(std::move(setup));
    engine::Engine& game = session.engine();
    device::DeviceConfig config = device::offscreen_config();
    config.audio_driver = "disk";
    config.art_cache_dir = "";
    device::SdlDevice device(game, config);
    game.load_scene_now(scene);
    // The frames keep real time, as a player's do: the loop's fade follows the clock.
    for (const auto until = std::chrono::steady_clock::now() + kPatience;
         std::chrono::steady_clock::now() < until;) {
      if (!device.fixed_frame(1.0f / 60, true)) break;
      out.pull();
      const std::string& loop = game.music().clip();
      // The loop starts on the frame that finds it made, or the next.
      if (!started && !loop.empty() && game.resources().sound_made(loop))
        started = out.samples.size();
      if (started && enough(out, *started)) break;
    }
  }
  out.pull();
  fs::remove(out.file);
  return out;
}

TEST(Music, TheMenuPlaysItsLoopAndTheMusicSliderSilencesIt) {
  std::optional<size_t> started;
  const Recording heard = record(
      content::kFirstScene, 1.0f,
      [](const Recording& r, size_t from) { return r.peak(from) > 1000; }, started);
  ASSERT_TRUE(started) << "the Menu's loop was never made";
  EXPECT_GT(heard.peak(*started), 1000) << "the Menu is silent";

  // A whole second of the loop playing, long past its fade in.
  started.reset();
  const Recording quiet = record(
      content::kFirstScene, 0.0f,
      [](const Recording& r, size_t from) { return r.seconds(from) > 1.0; }, started);
  ASSERT_TRUE(started) << "the Menu's loop was never made";
  ASSERT_GT(quiet.seconds(*started), 1.0) << "the disk driver recorded too little";
  EXPECT_EQ(quiet.peak(), 0) << "the Music slider at 0 still lets music through";
}

}  // namespace
