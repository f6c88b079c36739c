/*
 * Plays a recorded battle again while a recorder in the same session records it afresh, then
 * compares the two recordings. open() rebuilds the starting state and loads the scene; step()
 * queues one frame's input and advances the engine by that frame's recorded length; finish() plays
 * the rest and compares. The new recording arrives in played_ through a callback, either when the
 * battle leaves its scene during a step or when finish() closes the recorder, and its arrival also
 * makes finished() true.
 */
#include "runner/replay/replay_playback.h"

#include <algorithm>

#include "engine/settings_file.h"

namespace runner {

namespace {

std::string ended(const Replay& r) {
  // Indexed by BattleResult, so the order must follow that enum.
  static constexpr const char* kResults[] = {"unfinished", "won", "lost"};
  return "frame " + std::to_string(r.frame_count()) + ", " +
         kResults[static_cast<size_t>(r.result)] +
         (r.next_scene.empty() ? std::string(", inside the battle") : ", going to " + r.next_scene);
}

// Returns the first difference as text, or an empty string when both agree. The end frame and next
// scene come first, since a battle that ended elsewhere would make the later differences mere
// consequences.
std::string compare(const Replay& want, const Replay& got) {
  if (got.frame_count() != want.frame_count() || got.next_scene != want.next_scene)
    return "the battle ended at " + ended(got) + ", the recording at " + ended(want);
  for (const auto& [key, value] : want.store_changes) {
    auto it = got.store_changes.find(key);
    auto before = want.store.find(key);
    // With the key in neither map there is no played value to show. Past this return `before` is
    // valid whenever the key was not changed in play, so the next line may read it: a key that
    // went from 5 to 8 when recorded but stayed put now reports 8 against 5.
    if (it == got.store_changes.end() && before == want.store.end())
      return "saved " + key + ": recorded " + std::to_string(value) + ", played unchanged";
    const int32_t played = it == got.store_changes.end() ? before->second : it->second;
    if (played != value)
      return "saved " + key + ": recorded " + std::to_string(value) + ", played " +
             std::to_string(played);
  }
  // The other direction: keys that changed in this run alone, which the loop above cannot see.
  for (const auto& [key, value] : got.store_changes)
    if (!want.store_changes.count(key))
      return "saved " + key + ": recorded unchanged, played " + std::to_string(value);
  if (got.result != want.result) return "the battle's result differs";
  // A digest filed before a field was published cannot equal today's full one, so it may match any
  // of the digests taken without the later fields.
  if (got.fields_digest != want.fields_digest &&
      std::find(got.earlier_fields_digests.begin(), got.earlier_fields_digests.end(),
                want.fields_digest) == got.earlier_fields_digests.end())
    return "the published fields of the battle, player and boss differ at the end";
  if (got.input_digest != want.input_digest)
    return "its input differs from the input that was recorded";
  return {};
}

}  // namespace

std::unique_ptr<Playback> Playback::open(const Replay& replay, std::string& error) {
  if (replay.version != game_version()) {
    error = "it was recorded by version " + replay.version + " of the game; this is " +
            std::string(game_version());
    return nullptr;
  }
  if (!is_battle_scene(replay.scene)) {
    error = "it is not of a battle scene";
    return nullptr;
  }
  // Empty text means the defaults: Recorder::begin leaves it out when the player had changed
  // nothing.
  engine::Settings settings;
  if (!replay.settings.empty()) {
    engine::SettingsRead read = engine::parse_settings(replay.settings);
    if (read.error) {
      error = "its settings cannot be read: " + *read.error;
      return nullptr;
    }
    settings = read.settings;
  }
  // The first battle's hints were the player's, not the battle's: a replay shows none.
  settings.tips_done = true;
  // The battle's own settings, not the player's today: the panel's buttons sit where they sat.
  std::unique_ptr<Playback> p(new Playback(replay, settings));
  engine::Engine& engine = p->engine();
  engine::StaticFields& statics = engine.statics();
  for (const auto& [name, value] : replay.statics)
    if (!statics.set(name, value)) {
      error = "it sets a class-wide field this game does not have: " + name;
      return nullptr;
    }
  // All of this must be in place before the scene loads, because the recorder takes its own
  // snapshot of random state, clock, held keys and fields as the battle scene begins.
  engine.random().set_state(replay.random);
  engine.time() = replay.time;
  engine.input().set_held(replay.held);
  engine.load_scene_now(replay.scene);
  return p;
}

// A game of its own over the recorded store, its battle recorded again to compare.
Playback::Playback(const Replay& replay, const engine::Settings& settings)
    : replay_(replay), frame_count_(replay.frame_count()) {
  auto store = engine::Prefs::open_in_memory();
  for (const auto& [key, value] : replay.store) store->set(key, value);
  Session::Config config = Session::bare(replay.random.seed, std::move(store));
  config.settings = settings;
  config.record = true;
  config.on_replay = [this](Replay&& r) {
    // Keeps the first recording. If the last frame leads straight into another battle, finish()
    // closes that one too, and it must not replace the battle being compared.
    if (!played_) played_ = std::move(r);
  };
  session_.emplace(std::move(config));
}

Playback::~Playback() = default;

bool Playback::at_last_battle_frame() const {
  // For 600 frames this holds once 599 have played. A recording that stopped inside the battle has
  // no such frame.
  return !replay_.next_scene.empty() && frame_ + 1 == frame_count_;
}

// Input waits for the frame; the window's focus reaches the scene at once, as it did.
void Playback::queue(const ReplayEvent& e) {
  using Kind = ReplayEvent::Kind;
  engine::Input& input = engine().input();
  if (e.kind == Kind::AppPause || e.kind == Kind::AppResume) {
    engine().notify_application_pause(e.kind == Kind::AppPause);
    return;
  }
  // In the order of the pointer kinds, which are counted from PointerDown: PointerMove gives index
  // 1.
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

float Playback::next_seconds() const {
  if (finished()) return 0;
  // Works on copies, so asking does not move the playback on. Runs used up or of zero length are
  // passed over, and the search ends because an unfinished playback still has a frame ahead.
  size_t run = run_;
  for (uint32_t in = in_run_; in >= replay_.frames[run].count; in = 0) ++run;
  return replay_.frames[run].seconds;
}

void Playback::step() {
  if (finished()) return;
  while (in_run_ >= replay_.frames[run_].count) ++run_, in_run_ = 0;
  const float seconds = replay_.frames[run_].seconds;
  // Input goes in before the engine steps, so that this frame takes it. The loop stops at the
  // first event of another frame, which is enough because events are kept in frame order.
  for (; next_event_ < replay_.events.size() && replay_.events[next_event_].frame == frame_;
       ++next_event_)
    queue(replay_.events[next_event_]);
  engine().step(seconds);
  ++in_run_;
  ++frame_;
  seconds_ += seconds;
}

Playback::Outcome Playback::finish() {
  while (!finished()) step();
  // Events after the last frame were queued as the recording stopped.
  for (; next_event_ < replay_.events.size(); ++next_event_) queue(replay_.events[next_event_]);
  // Closes a battle still in its scene, which fills played_; if the scene change already closed
  // it, this does nothing to it.
  session_->recorder()->finish();
  Outcome out;
  // out.played keeps its empty scene name here, which check_replay reads as refused.
  if (!played_) {
    out.message = "the battle did not begin";
    return out;
  }
  out.played = *played_;
  out.message = compare(replay_, out.played);
  out.matched = out.message.empty();
  if (out.matched) out.message = "the battle played the same to its end (" + ended(replay_) + ")";
  return out;
}

}  // namespace runner
