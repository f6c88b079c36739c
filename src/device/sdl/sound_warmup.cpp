#include "device/sdl/sound_warmup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "device/sdl/threads.h"
#include "engine/engine.h"

namespace device {

namespace {

// A clip that cannot be made here is left for the frame that plays it, which
// tries again and has its own answer to a fault; the warm-up goes on.
void make(const engine::SoundRecipe& clip) {
  try {
    clip.clip();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound: could not make \"%s\" ahead: %s\n", clip.name().c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "sound: could not make \"%s\" ahead: an unknown fault\n",
                 clip.name().c_str());
  }
}

}  // namespace

SoundWarmup::~SoundWarmup() { stop(); }

void SoundWarmup::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void SoundWarmup::start(engine::Engine& engine) {
  if (started_) return;
  started_ = true;
  // Shared recipes: whatever the resources register later, these stay valid.
  auto clips = engine.resources().sounds();
  std::set<std::string, std::less<>> near;
  // The scene's music is not heard until it is made: it goes first of all.
  const std::string music = engine.music().clip();
  if (engine::Scene* scene = engine.scene())
    for (engine::GameObject* o : scene->objects())
      for (const auto& c : o->components())
        if (auto* source = dynamic_cast<const engine::AudioSource*>(c.get()))
          near.insert(source->clip);
  // A quit soon after start then waits for one short clip at most.
  std::stable_sort(clips.begin(), clips.end(), [&](const auto& a, const auto& b) {
    const bool ma = a->name() == music, mb = b->name() == music;
    if (ma != mb) return ma;
    const bool na = near.count(a->name()) > 0, nb = near.count(b->name()) > 0;
    return na != nb ? na : a->length() < b->length();
  });
  if (!kHasThreads) {
    pending_ = std::move(clips);
    return;
  }
  thread_ = std::thread([this, clips = std::move(clips)] {
    for (const auto& clip : clips) {
      if (stop_) return;
      make(*clip);
    }
  });
}

void SoundWarmup::step(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (next_ < pending_.size() &&
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
    make(*pending_[next_++]);
}

}  // namespace device
