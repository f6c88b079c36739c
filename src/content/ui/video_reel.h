#pragma once
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {
class Engine;
class Resources;
class Scene;
}  // namespace engine

namespace content {

/// Seconds the free-gem reel runs before it pays.
inline constexpr float kReelSeconds = 15;

/// The game's rewarded video: a short reel of its own art and battles shown
/// over the scene that asked, with a bar and a Skip that forfeits the reward.
/// One at a time; the reward waits inside the scene and goes with it.
class VideoReel final : public engine::RewardedVideo {
 public:
  explicit VideoReel(engine::Engine& engine) : engine_(engine) {}
  bool is_ready() const override;
  bool show(std::function<void()> on_completed) override;

 private:
  engine::Engine& engine_;
};

/// Plays the reel on its overlay object and destroys it at the end.
class ReelPlayer : public engine::Behaviour {
 public:
  struct Part;
  std::string_view class_name() const override { return "ReelPlayer"; }
  const engine::HandlerTable& handlers() const override;
  void update(float dt) override;
  void inspect(engine::Inspector& out) const override;

  /// Watched to its end: closes the reel, then pays.
  void finish();
  /// Closes the reel; the reward is forfeit.
  void skip();
  bool done() const { return done_; }
  float elapsed() const { return elapsed_; }

 private:
  friend class VideoReel;
  // One widget of a shot and the row of the reel's table that moves it.
  struct Shown {
    const Part* part;
    engine::Widget* widget;
    engine::Vec2 size;
    engine::Vec2 pivot;
  };
  void layout();
  void close();
  std::function<void()> on_completed_;
  float elapsed_ = 0;
  bool done_ = false;
  std::vector<engine::GameObject*> shots_;
  std::vector<Shown> shown_;
  engine::Bar* bar_ = nullptr;
  engine::Text* clock_ = nullptr;
  engine::Text* caption_ = nullptr;
  std::vector<engine::GameObject*> parked_cameras_;
};

/// The reel playing over `scene`, or nullptr.
ReelPlayer* showing_reel(engine::Scene& scene);

/// What the reel shows, for a scene that offers videos to prepare with its own art.
std::vector<engine::SceneSprite> reel_sprites(const engine::Resources& resources);

}  // namespace content
