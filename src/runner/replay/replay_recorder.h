#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/input.h"
#include "runner/replay/replay.h"

namespace runner {

/// Scenes whose every visit is a battle worth recording.
bool is_battle_scene(std::string_view scene);

/// The class-wide fields that take a number, as a replay keeps them.
std::vector<std::pair<std::string, double>> numeric_statics(engine::Engine& engine);

/// Records every battle the engine plays: it opens a replay as a battle scene
/// loads and closes it as the scene goes, and hands it to `on_replay`. It hears
/// the engine's frames and input itself, so an app only makes one. One per
/// engine; it must be destroyed before the engine.
class Recorder : public engine::InputListener, public engine::LoopObserver {
 public:
  using Done = std::function<void(Replay&&)>;
  Recorder(engine::Engine& engine, Done on_replay);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  /// Closes the battle under way, if any, as it stands (the run ends inside it).
  void finish();
  bool recording() const { return current_.has_value(); }
  /// The battle under way as recorded up to now (its end not known yet), or
  /// nullopt outside a battle: what watching it from its result screen plays.
  std::optional<Replay> so_far() const;
  /// Frames of the battle under way recorded so far.
  uint32_t frames_recorded() const { return current_ ? frames_ : 0; }

  void on_key(engine::Key key, bool down) override;
  void on_pointer(const engine::PointerEvent& event) override;
  void frame_starting(float real_seconds) override;
  void scene_changing(std::string_view next, bool by_frame) override;
  void application_pausing(bool paused) override;

 private:
  void begin(std::string_view scene);
  void end(std::string_view next_scene);

  engine::Engine& engine_;
  Done on_replay_;
  std::optional<Replay> current_;
  uint32_t frames_ = 0;
};

/// A digest of the published fields of the battle's controllers in `scene`.
uint64_t battle_fields_digest(const engine::Scene& scene);
/// The same digest as a build from before each later-published field would
/// have made it, oldest build first: what an older replay holds.
std::vector<uint64_t> earlier_battle_fields_digests(const engine::Scene& scene);

}  // namespace runner
