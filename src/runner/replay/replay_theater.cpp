/*
 * Plays a replay in an engine of its own while the game stands still. A request waits in pending_
 * until begin_frame() turns it into a playback between two frames; advance() then steps that
 * playback against the time owed, and leave() ends it and reports the outcome. Pause and speed are
 * plain state here, which show_state() copies onto the overlay. The game's input must be diverted
 * to this object exactly while a playback stands, so start() and leave() switch both together.
 */
#include "runner/replay/replay_theater.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/battle/battle_screens.h"
#include "content/ui/video_reel.h"
#include "engine/bindings.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "runner/replay/replay_library.h"
#include "runner/replay/replay_playback.h"
#include "runner/replay/replay_recorder.h"

namespace runner {

namespace {

// A slow machine catches up a few frames at a time, never in one long stall.
constexpr int kMaxStepsPerFrame = 16;
constexpr double kMaxOwedSeconds = 0.25;

// Fractions are cut off, not rounded: 75.9 gives "1:15", and a negative time gives "0:00".
std::string clock_text(double seconds) {
  const int s = static_cast<int>(std::max(seconds, 0.0));
  return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

int character_of(const Replay& r) {
  auto it = r.store.find(std::string(game::keys::CHARACTER_SELECTED));
  return it == r.store.end() ? 0 : it->second;
}

// The battle a level number names, for choosing the furthest.
int level_of(const engine::ReplayEntry& e) {
  // Skips the six characters of the prefix, so "level-12" gives 12. A battle with another kind of
  // name counts as 0.
  return e.battle.starts_with("level-") ? std::atoi(e.battle.c_str() + 6) : 0;
}

}  // namespace

// Leaves id and best alone: both come from the file's name, which entries() knows and a replay
// does not. The cast needs both result enums to keep the same order.
engine::ReplayEntry summarize(const Replay& replay) {
  engine::ReplayEntry e;
  e.battle = replay.battle;
  e.character = character_of(replay);
  e.result = static_cast<engine::ReplayEntry::Result>(replay.result);
  e.recorded_at = replay.recorded_at;
  e.seconds = replay.seconds();
  return e;
}

Theater::Theater(engine::Engine& game, ReplayLibrary* library, const Recorder* recorder)
    : game_(game), library_(library), recorder_(recorder) {
  game_.set_replays(this);
}

Theater::~Theater() {
  // A request that has not started is dropped without its on_end being called; a running playback
  // goes through leave(), which does call it and gives the input back.
  pending_.reset();
  if (playback_) leave();
  if (&game_.replays() == this) game_.set_replays(nullptr);
}

std::vector<engine::ReplayEntry> Theater::entries() {
  std::vector<engine::ReplayEntry> out;
  if (!library_) return out;
  for (const auto& path : library_->files()) {
    std::string error;
    auto replay = read_replay(path.string(), error);
    if (!replay) continue;  // a damaged file is no row to offer
    engine::ReplayEntry e = summarize(*replay);
    e.id = path.filename().string();
    e.best = e.id.starts_with("best-");
    // A best win is also among the recent ones while it is: one row, marked best.
    auto same = std::find_if(out.begin(), out.end(), [&](const engine::ReplayEntry& o) {
      return o.battle == e.battle && o.recorded_at == e.recorded_at && o.seconds == e.seconds;
    });
    // The first file met keeps its row and its id; a later copy can only add the best mark.
    if (same == out.end())
      out.push_back(std::move(e));
    else if (e.best)
      same->best = true;
  }
  return out;
}

bool Theater::can_watch_current() const {
  return recorder_ && !watching() && recorder_->frames_recorded() > 0;
}

bool Theater::watch_current() {
  if (!can_watch_current()) return false;
  auto so_far = recorder_->so_far();
  return so_far && watch_replay(*so_far);
}

bool Theater::watch(const std::string& id) {
  // Only a file the shelf lists: the id never names a path of its own.
  if (library_)
    for (const auto& path : library_->files())
      if (path.filename().string() == id) {
        // Reading into error_ lets last_error() explain a file that cannot be read.
        auto replay = read_replay(path.string(), error_);
        return replay && watch_replay(*replay);
      }
  error_ = "that replay is no longer kept";
  return false;
}

bool Theater::watch_replay(const Replay& replay, Mode mode, std::function<void(bool)> on_end) {
  if (watching()) {
    error_ = "a replay is playing already";
    return false;
  }
  // A replay is input run through the game's code again, so another version could play a different
  // battle from it.
  if (replay.version != game_version()) {
    error_ = "this replay was recorded by version " + replay.version + " of the game; this is " +
             std::string(game_version());
    return false;
  }
  // It starts between frames: the game's frame that asked is still running.
  pending_ = Request{replay, mode, std::move(on_end)};
  return true;
}

// Passes over files of another version, since watch_replay() would refuse them. The search starts
// from -1 so that a battle without a level number, which counts as 0, can still be picked; between
// equal levels the file listed first stays.
std::optional<Replay> Theater::best_replay() const {
  if (!library_) return std::nullopt;
  std::optional<Replay> best;
  int best_level = -1;
  for (const auto& path : library_->files()) {
    if (!path.filename().string().starts_with("best-")) continue;
    std::string error;
    auto replay = read_replay(path.string(), error);
    if (!replay || replay->version != game_version()) continue;
    const int level = level_of(summarize(*replay));
    if (level > best_level) best_level = level, best = std::move(replay);
  }
  return best;
}

void Theater::begin_frame() {
  if (!pending_) return;
  // The request is taken out before start() runs, because a failed start calls on_end at once.
  // Were pending_ still set, a watch asked for in that callback would be refused as already
  // playing.
  Request request = std::move(*pending_);
  pending_.reset();
  start(std::move(request));
}

void Theater::start(Request request) {
  playback_.reset();
  std::string error;
  playback_ = Playback::open(request.replay, error);
  if (!playback_) {
    error_ = "this replay cannot be played: " + error;
    notice(error_);
    // When this was a second run of the same replay, the input is still diverted from the first
    // one.
    game_.input().set_diverted(nullptr);
    if (request.on_end) game_.dispatch([&] { request.on_end(false); });
    return;
  }
  engine::Scene& scene = *playback_->engine().scene();
  // The overlay is built in the replay's own scene, so each playback needs a new one.
  overlay_ = content::add_replay_overlay(scene);
  watched_ = std::move(request.replay);
  mode_ = request.mode;
  on_end_ = std::move(request.on_end);
  const std::string_view who = content::character_name(character_of(watched_));
  title_ = content::battle_title(watched_.battle) + (who.empty() ? "" : " - ") + std::string(who);
  owed_ = 0;
  speed_ = 0;
  focus_ = 0;
  paused_ = false;
  at_end_ = false;
  game_.input().set_diverted(this);
  show_state();
}

engine::Engine* Theater::shown() { return playback_ ? &playback_->engine() : nullptr; }

void Theater::advance(float real_seconds) {
  if (!playback_ || paused_ || at_end_) return;
  const double reel_end = mode_ == Mode::Reel ? content::kReelSeconds : 1e300;
  // owed_ counts replay seconds: at 2x, 0.1 real seconds add 0.2, and the cap is 0.25 * 2 = 0.5.
  // Time above the cap is dropped, so after a long stall the replay runs late instead of racing.
  owed_ = std::min(owed_ + double(real_seconds) * speed(), kMaxOwedSeconds * speed());
  for (int steps = 0; steps < kMaxStepsPerFrame; ++steps) {
    // The frame that leaves the battle is not played: its result screen stays in view.
    if (playback_->finished() || playback_->at_last_battle_frame() ||
        playback_->seconds() >= reel_end) {
      at_end_ = true;
      break;
    }
    const float next = playback_->next_seconds();
    // A frame plays once its whole recorded length is owed, and the rest is carried over: with
    // 0.05 owed and frames of 0.02, two play and 0.01 waits for the next call.
    if (owed_ < next) break;
    playback_->step();
    owed_ -= next;
  }
  // A reel closes itself, with at_end_ true for its on_end. The playback is gone after that, so
  // the drawing below must not run.
  if (at_end_ && mode_ == Mode::Reel) return leave();
  // The words change once a second; the bar every frame.
  if (at_end_ || static_cast<int>(playback_->seconds()) != shown_second_)
    show_state();
  else
    overlay_.progress->set_value(float(playback_->seconds() / shown_total_));
}

void Theater::leave() {
  leave_on_action_ = false;
  pending_.reset();
  if (!playback_) return;
  playback_.reset();
  game_.input().set_diverted(nullptr);
  // What the player held while watching was let go meanwhile.
  game_.input().release_all();
  // By now playback_ is empty, so watching() is false and the callback may ask for another replay.
  // It is moved out first so that it runs once. The lambda holds locals by reference and relies on
  // dispatch() running it before returning.
  auto on_end = std::move(on_end_);
  on_end_ = nullptr;
  if (on_end) game_.dispatch([&] { on_end(at_end_); });
}

// Ends only a reel, started or not; a replay the player chose to watch is left alone and gives
// false.
bool Theater::end_reel(bool to_the_end) {
  if (pending_ && pending_->mode == Mode::Reel) {
    // Asked for in this frame and not started yet: it ends before its first frame.
    auto on_end = std::move(pending_->on_end);
    pending_.reset();
    if (on_end) game_.dispatch([&] { on_end(to_the_end); });
    return true;
  }
  if (!playback_ || mode_ != Mode::Reel) return false;
  // leave() reports at_end_, so the caller's verdict replaces whatever the playback had reached.
  at_end_ = to_the_end;
  leave();
  return true;
}

void Theater::set_paused(bool paused) {
  paused_ = paused;
  // With nothing playing there is no overlay to redraw, and start() clears the flag again.
  if (playback_) show_state();
}

// Needs a playback. It also sets shown_second_ and shown_total_, which advance() uses to choose
// between a full redraw and moving the bar alone.
void Theater::show_state() {
  using content::set_replay_control;
  const bool reel = mode_ == Mode::Reel;
  const double total =
      reel ? std::min<double>(content::kReelSeconds, watched_.seconds()) : watched_.seconds();
  shown_second_ = static_cast<int>(playback_->seconds());
  // Keeps the bar's divisor above zero when the recording has no length.
  shown_total_ = std::max(total, 1e-3);
  overlay_.badge->set_text(at_end_ ? "End of replay" : paused_ ? "REPLAY - paused" : "REPLAY");
  overlay_.title->set_text(title_);
  std::string clock = clock_text(playback_->seconds()) + " / " + clock_text(total);
  if (!reel) clock += "   " + std::to_string(speed()) + "x";
  overlay_.clock->set_text(clock);
  overlay_.progress->set_value(float(playback_->seconds() / shown_total_));
  content::place_replay_overlay(overlay_,
                                at_end_ || content::result_screen_up(*playback_->engine().scene()));
  const auto& c = overlay_.controls;
  if (at_end_) {
    set_replay_control(c[0], "Again");
    set_replay_control(c[1], "");
  } else {
    set_replay_control(c[0], paused_ ? "Play" : "Pause");
    set_replay_control(c[1], reel ? "" : "Speed " + std::to_string(speed()) + "x");
  }
  set_replay_control(c[2], reel ? "Skip" : "Leave");
  // A control that went away hands the focus on to the next one shown.
  for (size_t tries = 0; tries < c.size() && !c[focus_].plate->game_object().active_self(); ++tries)
    focus_ = (focus_ + 1) % c.size();
  // -1 means no ring. focus_ keeps its place while the ring is hidden, so the next arrow moves on
  // from there.
  content::show_replay_focus(overlay_, ring_ ? static_cast<int>(focus_) : -1);
}

void Theater::press_control(size_t index) {
  if (!playback_) return;
  if (index == 2) return leave();
  if (index == 1 && !at_end_ && mode_ == Mode::Watch) {
    // Wraps round, 1x, 2x, 4x and back to 1x, as one control has to reach every speed.
    speed_ = (speed_ + 1) % std::size(kSpeeds);
    return show_state();
  }
  if (index != 0) return;
  if (!at_end_) return set_paused(!paused_);
  // watched_ is copied because start() writes to it again. on_end_ moves along into the new
  // request, so it is heard once, when the replay is finally left.
  start(Request{watched_, mode_, std::move(on_end_)});
}

void Theater::on_key(engine::Key key, bool down) {
  if (!down || !playback_) return;
  // After pad B, the next key down leaves whatever action it carries; its usual meaning here is
  // skipped.
  if (leave_on_action_) return leave();
  switch (key) {
    case engine::Key::Escape:
      return press_control(2);
    case engine::Key::Space:
    case engine::Key::O:
      return press_control(0);
    case engine::Key::D:
    case engine::Key::A:
      if (at_end_ || mode_ != Mode::Watch) return;
      // Unlike the control, the keys stop at either end: D at 4x stays at 4x and A at 1x stays at
      // 1x.
      speed_ = key == engine::Key::D ? std::min(speed_ + 1, std::size(kSpeeds) - 1)
                                     : (speed_ == 0 ? 0 : speed_ - 1);
      return show_state();
    default:
      return;
  }
}

void Theater::on_raw_press(const engine::RawPress& press) {
  if (!playback_) return;
  const std::string_view n = press.name;
  if (press.pad && n == "b") {
    // Pad B goes back, as on every screen. Its action comes right after it:
    // that leaves, so the game under the replay never hears it.
    if (engine::action_for_pad(game_.settings().bindings, n))
      leave_on_action_ = true;
    else
      leave();
    return;
  }
  // Keys that play no action only: the pad's d-pad and stick already set the speed.
  if (press.pad || engine::action_for_key(game_.settings().bindings, n)) return;
  const bool left = n == "Left", right = n == "Right";
  const bool enter = n == "Return" || n == "KPEnter";
  if (!left && !right && !enter) return;
  ring_ = true;
  if (enter) return press_control(focus_);
  const auto& c = overlay_.controls;
  for (size_t step = 1; step < c.size(); ++step) {
    // Looks round the row for the next control shown. With three controls and the focus on 0,
    // right tries 1 and then 2, left tries 2 and then 1. Adding the size before taking the step
    // away keeps the unsigned index from going below zero.
    const size_t i = (focus_ + (right ? step : c.size() - step)) % c.size();
    if (c[i].plate->game_object().active_self()) {
      focus_ = i;
      break;
    }
  }
  show_state();
}

void Theater::on_pointer(const engine::PointerEvent& event) {
  if (event.phase != engine::PointerPhase::Down || !playback_) return;
  // A press anywhere puts the ring away, even one that hits no control.
  if (ring_) {
    ring_ = false;
    content::show_replay_focus(overlay_, -1);
  }
  for (size_t i = 0; i < overlay_.controls.size(); ++i) {
    const auto& c = overlay_.controls[i];
    // The loop must end with the press: it may leave the replay, and the controls go with the
    // playback.
    if (c.plate->game_object().active_self() && c.plate->canvas_rect().contains(event.position))
      return press_control(i);
  }
}

}  // namespace runner
