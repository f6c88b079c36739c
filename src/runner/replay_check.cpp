/*
 * Plays a recorded battle again in a new engine and tells whether it came out the same.
 * check_replay() restores the state the battle began with, feeds in the recorded input frame by
 * frame while a second Recorder listens, and has compare() hold the new recording against the old.
 * All starting state must be in place before the scene loads, because the battle and its new
 * recording begin there. A return before the comparison carries only a message and sets no
 * outcome.
 */
#include "runner/replay_check.h"

#include <memory>
#include <optional>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/settings_file.h"
#include "runner/replay_recorder.h"

namespace runner {

namespace {

// Puts the class-wide fields back when playback is over, however it ends.
class StaticsGuard {
 public:
  // Copies the fields as it is made, so it must come before the first reset or set.
  explicit StaticsGuard(engine::Engine& engine)
      : engine_(engine), saved_(numeric_statics(engine)) {}
  // Only the fields numeric_statics() listed get their values back; others stay as reset() leaves
  // them.
  ~StaticsGuard() {
    engine_.statics().reset();
    for (const auto& [name, value] : saved_) engine_.statics().set(name, value);
  }

 private:
  engine::Engine& engine_;
  std::vector<std::pair<std::string, double>> saved_;
};

std::string ended(const Replay& r) {
  static constexpr const char* kResults[] = {"unfinished", "won", "lost"};
  return "frame " + std::to_string(r.frame_count()) + ", " +
         kResults[static_cast<size_t>(r.result)] +
         (r.next_scene.empty() ? std::string(", inside the battle") : ", going to " + r.next_scene);
}

// Gives the first difference found, or an empty string when there is none. The digests come last
// since they can tell that something differs but not what.
std::string compare(const Replay& want, const Replay& got) {
  if (got.frame_count() != want.frame_count() || got.next_scene != want.next_scene)
    return "the battle ended at " + ended(got) + ", the recording at " + ended(want);
  for (const auto& [key, value] : want.store_changes) {
    auto it = got.store_changes.find(key);
    auto before = want.store.find(key);
    if (it == got.store_changes.end() && before == want.store.end())
      return "saved " + key + ": recorded " + std::to_string(value) + ", played unchanged";
    // When the run did not save the key, its starting value stands in; the check above has made
    // sure there is one. With 5 in the store and 5 recorded as saved, a run that saves nothing
    // still matches.
    const int32_t played = it == got.store_changes.end() ? before->second : it->second;
    if (played != value)
      return "saved " + key + ": recorded " + std::to_string(value) + ", played " +
             std::to_string(played);
  }
  for (const auto& [key, value] : got.store_changes)
    if (!want.store_changes.count(key))
      return "saved " + key + ": recorded unchanged, played " + std::to_string(value);
  if (got.result != want.result) return "the battle's result differs";
  if (got.fields_digest != want.fields_digest)
    return "the published fields of the battle, player and boss differ at the end";
  if (got.input_digest != want.input_digest)
    return "its input differs from the input that was recorded";
  return {};
}

// Input waits for the frame; the window's focus reaches the scene at once, as it did.
void queue(engine::Engine& engine, const ReplayEvent& e) {
  using Kind = ReplayEvent::Kind;
  engine::Input& input = engine.input();
  if (e.kind == Kind::AppPause || e.kind == Kind::AppResume) {
    engine.notify_application_pause(e.kind == Kind::AppPause);
    return;
  }
  // Indexed by the distance from PointerDown, so the pointer kinds must follow one another as
  // down, move, up: the kind right after PointerDown gives 1, Move.
  static constexpr engine::PointerPhase kPhases[] = {
      engine::PointerPhase::Down, engine::PointerPhase::Move, engine::PointerPhase::Up};
  if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
    input.queue_key(e.key, e.kind == Kind::KeyDown);
  else
    input.queue_pointer(
        {e.pointer,
         kPhases[static_cast<size_t>(e.kind) - static_cast<size_t>(Kind::PointerDown)],
         {e.x, e.y}});
}

}  // namespace

ReplayCheck check_replay(const Replay& replay) {
  ReplayCheck check;
  if (replay.version != game_version()) {
    check.message = "it was recorded by version " + replay.version + " of the game; this is " +
                    std::string(game_version());
    return check;
  }
  if (!is_battle_scene(replay.scene)) {
    check.message = "it is not of a battle scene";
    return check;
  }
  // Saves made during the check stay in memory and never reach the player's own.
  auto prefs = engine::Prefs::open_in_memory();
  for (const auto& [key, value] : replay.store) prefs->set(key, value);
  engine::Engine engine(*prefs, replay.random.seed);
  // The battle's own settings, not the player's today: the panel's buttons sit where they sat.
  if (!replay.settings.empty()) {
    engine::SettingsRead settings = engine::parse_settings(replay.settings);
    if (settings.error) {
      check.message = "its settings cannot be read: " + *settings.error;
      return check;
    }
    engine.settings() = settings.settings;
  }
  content::register_all(engine);
  // Declared after the engine, so it is destroyed first, while the engine it writes to still
  // exists.
  StaticsGuard guard(engine);
  // A field the replay does not name must start from its reset value, not from what an earlier
  // battle left.
  engine.statics().reset();
  for (const auto& [name, value] : replay.statics)
    if (!engine.statics().set(name, value)) {
      check.message = "it sets a class-wide field this game does not have: " + name;
      return check;
    }
  // Replaces the state that grew from the seed, so numbers drawn during the setup above do not
  // shift the battle's.
  engine.random().set_state(replay.random);
  engine.time() = replay.time;
  engine.input().set_held(replay.held);

  std::optional<Replay> played;
  Recorder recorder(engine, [&](Replay&& r) {
    // Only the first battle counts; the scene after it may be a battle too and be recorded in
    // turn.
    if (!played) played = std::move(r);
  });
  engine.load_scene_now(replay.scene);
  size_t next_event = 0;
  uint32_t frame = 0;
  // Each run stands for count frames of equal length, while frame counts across runs: runs of 3
  // and 2 cover frames 0 to 4. Once the battle has closed, the remaining frames are not played,
  // and compare() sees the shorter count.
  for (const FrameRun& run : replay.frames) {
    for (uint32_t i = 0; i < run.count && !played; ++i, ++frame) {
      // Events must be sorted by frame, as next_event only moves forward. They are queued before
      // the step that is to read them.
      for (; next_event < replay.events.size() && replay.events[next_event].frame == frame;
           ++next_event)
        queue(engine, replay.events[next_event]);
      engine.step(run.seconds);
    }
  }
  // Events after the last frame were queued as the recording stopped.
  for (; next_event < replay.events.size(); ++next_event) queue(engine, replay.events[next_event]);
  // Closes a battle that the recording left unfinished; without it, played would stay empty for
  // such a replay.
  recorder.finish();
  if (!played) {
    check.message = "the battle did not begin";
    return check;
  }
  check.played = std::move(*played);
  check.message = compare(replay, check.played);
  check.outcome =
      check.message.empty() ? ReplayCheck::Outcome::Match : ReplayCheck::Outcome::Mismatch;
  if (check.message.empty())
    check.message = "the battle played the same to its end (" + ended(replay) + ")";
  return check;
}

}  // namespace runner
