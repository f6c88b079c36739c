/*
 * Runs parsed scripts against a live engine. run_text parses the whole text before anything runs,
 * run hands the commands one by one to execute, and execute picks the action by the type held in
 * the variant. Key and pointer commands only queue input; the game takes it in when frames()
 * steps, after which release_pending() queues the releases that taps and clicks left waiting. Held
 * keys, fingers, waiting releases and the bot belong to the runner, so they carry over from one
 * command to the next and from one script to another.
 */
#include <ostream>

#include "content/ui/video_reel.h"
#include "engine/behaviour.h"
#include "engine/bindings.h"
#include "engine/engine.h"
#include "runner/script/cli.h"
#include "runner/script/dump.h"
#include "runner/script/json.h"
#include "runner/script/script.h"

namespace runner {

namespace {

// Script words are outside input: quoted short and printable.

std::string number_text(double v) {
  std::string s;
  json::append_double(s, v);
  return s;
}

// First active interactable button bound to `handler` by any of its three hooks.
engine::Button* button_for(engine::Scene& scene, std::string_view handler) {
  std::vector<engine::Widget*> widgets;
  // When several buttons share a handler, the one earliest in draw order is used.
  engine::widgets_in_draw_order(scene, widgets);
  for (auto* w : widgets) {
    if (w->kind() != engine::Widget::Kind::Button) continue;
    // The test of kind() above is what makes this unchecked cast valid.
    auto* b = static_cast<engine::Button*>(w);
    if (!b->interactable_in_hierarchy()) continue;
    if (b->on_click.name() == handler || b->on_press.name() == handler ||
        b->on_release.name() == handler)
      return b;
  }
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err,
                           StepFrame step_frame)
    : engine_(engine), out_(out), err_(err), step_frame_(std::move(step_frame)) {
  // The lambda refers to the engine itself, not to the constructor's parameter, so it stays usable
  // for as long as the engine lives.
  if (!step_frame_) step_frame_ = [&engine](float dt) { engine.step(dt); };
}

bool ScriptRunner::run_text(std::string_view text, std::string_view source) {
  ParseResult parsed = parse_script(text);
  if (!parsed.ok()) {
    err_ << source << ':' << parsed.error->line << ": " << parsed.error->message << '\n';
    return false;
  }
  return run(parsed.script, source);
}

bool ScriptRunner::run(const Script& script, std::string_view source) {
  // Nothing is rolled back on failure: what the earlier commands did to the engine stays.
  for (const Command& c : script.commands) {
    try {
      execute(c);
    } catch (const engine::ContentError& e) {
      // This handler stands before the general one so that content errors get their own prefix.
      err_ << source << ':' << c.line << ": content error: " << e.what() << '\n';
      return false;
    } catch (const std::exception& e) {
      err_ << source << ':' << c.line << ": " << e.what() << '\n';
      return false;
    }
  }
  out_.flush();
  return true;
}

void ScriptRunner::key(const KeyCmd& cmd) {
  auto& input = engine_.input();
  auto release = [this](const std::string& name) {
    auto it = held_keys_.find(name);
    // Letting go of a key that is not held does nothing, so a second `key up`, or one after a tap
    // has ended, is harmless.
    if (it == held_keys_.end()) return;
    engine_.input().queue_key(it->second, false);
    held_keys_.erase(it);
  };
  if (cmd.press == Press::Up) return release(cmd.key);
  // Queued for each down and tap, even when no action is bound to the key.
  input.queue_raw_press({cmd.key, false});
  auto action = engine::action_for_key(engine_.settings().bindings, cmd.key);
  // A key already held gets no second action press, so its one entry in held_keys_ matches one
  // release. A tap on a held key still schedules that release.
  if (action && !held_keys_.count(cmd.key)) {
    held_keys_[cmd.key] = *action;
    input.queue_key(*action, true);
  }
  // The closure owns copies of the lambda and of the name, because `cmd` may be gone by the time a
  // frame runs.
  if (cmd.press == Press::Tap) after_next_frame_.push_back([release, k = cmd.key] { release(k); });
}

engine::Scene& ScriptRunner::scene_or_throw(std::string_view what) {
  if (!engine_.scene()) throw ScriptError(std::string(what) + ": no scene is loaded");
  return *engine_.scene();
}

// The order gives a tap exactly one frame down: the press queued earlier is there for the step,
// and the release is queued after it, for the following step. With `click PLAY` and then `frames
// 2`, the first frame gets the down and the second the up. `frames 0` leaves the release waiting.
void ScriptRunner::frames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    if (autoplay_) autoplay_->before_frame();
    step_frame_(kFrameSeconds);
    release_pending();
  }
}

void ScriptRunner::release_pending() {
  // The list is moved out before the callbacks run, so one that schedules another would add to the
  // new list and not disturb this loop. The clear() is there because a moved-from vector has no
  // specified contents.
  auto due = std::move(after_next_frame_);
  after_next_frame_.clear();
  for (auto& release : due) release();
}

ScriptRunner::Finger& ScriptRunner::finger_for(const std::string& handler) {
  auto [it, added] = fingers_.try_emplace(handler);
  // Pointer 0 is the mouse; fingers count up from 1.
  if (added) it->second.id = static_cast<int64_t>(fingers_.size());
  return it->second;
}

void ScriptRunner::pointer(const PointerCmd& cmd) {
  engine::Scene& scene = scene_or_throw("no button for " + quoted(cmd.handler));
  Finger& finger = finger_for(cmd.handler);
  engine::Button* button = button_for(scene, cmd.handler);
  // A finger already down lifts even if its button has gone since.
  if (cmd.press == Press::Up && finger.down && !button) {
    // With no button left to take a centre from, the finger lifts where it was last placed.
    engine_.input().queue_pointer({finger.id, engine::PointerPhase::Up, finger.at});
    finger.down = false;
    return;
  }
  if (!button)
    throw ScriptError("no active interactable button bound to " + quoted(cmd.handler) +
                      " in scene " + quoted(scene.name()));
  // Taken anew for each command, so a button that moved between press and release gets the release
  // at its new place.
  finger.at = button->canvas_rect().centre();
  auto& input = engine_.input();
  switch (cmd.press) {
    case Press::Down:
      input.queue_pointer({finger.id, engine::PointerPhase::Down, finger.at});
      finger.down = true;
      break;
    case Press::Up:
      input.queue_pointer({finger.id, engine::PointerPhase::Up, finger.at});
      finger.down = false;
      break;
    case Press::Tap: {
      input.queue_pointer({finger.id, engine::PointerPhase::Down, finger.at});
      // The finger does not count as held after a tap, since its release is already scheduled
      // below.
      finger.down = false;
      // The event is copied into the closure, so later commands that move this finger do not
      // change where the tap lifts.
      engine::PointerEvent up{finger.id, engine::PointerPhase::Up, finger.at};
      after_next_frame_.push_back([this, up] { engine_.input().queue_pointer(up); });
      break;
    }
  }
}

void ScriptRunner::call(const CallCmd& cmd) {
  engine::Scene& scene = scene_or_throw("cannot call " + cmd.class_name + "." + cmd.handler);
  for (auto* o : scene.objects()) {
    for (engine::Behaviour* b : o->behaviours()) {
      // The first match in the order of the scene's objects takes the call and the search ends;
      // further objects of the class are not called.
      if (b->class_name() != cmd.class_name) continue;
      engine::HandlerRef handler = engine::resolve_handler(*b, cmd.handler);
      engine_.dispatch([&] { handler.call_even_if_parked(); });
      return;
    }
  }
  throw ScriptError("no object in scene " + quoted(scene.name()) + " has a " + cmd.class_name);
}

void ScriptRunner::video(const VideoCmd& cmd) {
  engine::Scene& scene = scene_or_throw("no video to watch");
  content::ReelPlayer* reel = content::showing_reel(scene);
  if (!reel)
    throw ScriptError("no video is showing in scene " + quoted(scene.name()) +
                      " (a button bound to watch_video starts one)");
  // Reached only when execute() has not already ended a replayed reel for this line.
  engine_.dispatch([&] { cmd.to_end ? reel->finish() : reel->skip(); });
}

void ScriptRunner::execute(const Command& command) {
  // The `if constexpr` chain is needed because the lambda is instantiated for each command type:
  // in a plain `if`, `cmd.seed` would have to compile for types without that member.
  std::visit(
      [this](const auto& cmd) {
        using T = std::decay_t<decltype(cmd)>;
        // Every line reaches the player's game, which stands still under a replay
        // on an engine (and class-wide fields) of its own.
        // The free-gem reel may be a kept replay: the video line ends that one too.
        if constexpr (std::is_same_v<T, VideoCmd>)
          if (engine_.replays().watching() && engine_.replays().end_reel(cmd.to_end)) return;
        // The watch began from a screen of the game and comes back to it when left.
        if (std::is_same_v<T, SceneCmd> && engine_.replays().watching())
          throw ScriptError(
              "a replay is playing over the game's scene, which it goes back to: "
              "leave it first (key tap ESCAPE)");
        engine::Prefs& prefs = engine_.prefs();
        if constexpr (std::is_same_v<T, SeedCmd>) {
          engine_.random().reseed(cmd.seed);
        } else if constexpr (std::is_same_v<T, PrefsSetCmd>) {
          prefs.set(cmd.key, cmd.value);
        } else if constexpr (std::is_same_v<T, PrefsClearCmd>) {
          prefs.clear();
        } else if constexpr (std::is_same_v<T, PrefsFlushCmd>) {
          if (!prefs.flush())
            throw ScriptError("the store refused the flush: " + prefs.last_error());
        } else if constexpr (std::is_same_v<T, StaticCmd>) {
          // Asked separately from set(), so that an unknown name and a value the field refuses get
          // different messages.
          if (!engine_.statics().contains(cmd.name))
            throw ScriptError("no class-wide field named " + quoted(cmd.name));
          if (!engine_.statics().set(cmd.name, cmd.value))
            throw ScriptError(
                quoted(cmd.name) + " cannot hold " + number_text(cmd.value) +
                " (whole numbers for integers, 0 or 1 for flags; references are read-only)");
        } else if constexpr (std::is_same_v<T, SceneCmd>) {
          // Checked before loading, so a mistyped name fails with the current scene still in
          // place.
          if (engine_.scenes().index_of(cmd.name) < 0)
            throw ScriptError("no scene named " + quoted(cmd.name) +
                              " (scenes: " + engine_.scenes().names() + ")");
          // The hook serves only while no scene is loaded; once there is one, each scene line
          // loads directly.
          if (!engine_.scene() && open_first_)
            open_first_(cmd.name);
          else
            engine_.load_scene_now(cmd.name);
        } else if constexpr (std::is_same_v<T, FramesCmd>) {
          frames(cmd.frames);
        } else if constexpr (std::is_same_v<T, KeyCmd>) {
          key(cmd);
        } else if constexpr (std::is_same_v<T, PointerCmd>) {
          pointer(cmd);
        } else if constexpr (std::is_same_v<T, CallCmd>) {
          call(cmd);
        } else if constexpr (std::is_same_v<T, AutoplayCmd>) {
          // A second `autoplay on` keeps the running bot instead of starting a new one, and `off`
          // without a bot does nothing.
          if (cmd.on && !autoplay_) autoplay_.emplace(engine_);
          if (!cmd.on && autoplay_) {
            // Must come before reset(), which destroys the bot.
            autoplay_->release_all();
            autoplay_.reset();
          }
        } else if constexpr (std::is_same_v<T, VideoCmd>) {
          video(cmd);
        } else if constexpr (std::is_same_v<T, DumpCmd>) {
          out_ << dump_state(engine_, cmd) << '\n';
          out_.flush();  // a reader on a pipe sees each dump as it happens
        }
      },
      command.action);
}

}  // namespace runner
