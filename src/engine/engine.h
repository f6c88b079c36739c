#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/focus.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/replays.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/static_fields.h"
#include "engine/time.h"
#include "engine/ui.h"

namespace engine {

class SettingsFile;

/// Completion flag of an asynchronous scene load.
struct AsyncLoad {
  std::string scene;
  bool is_done = false;
};

/// Hears the loop's frames and scene changes (a replay recorder does).
class LoopObserver {
 public:
  virtual ~LoopObserver() = default;
  /// A frame of `real_seconds` (already capped at Time::kMaxFrame) is about to run.
  virtual void frame_starting(float real_seconds) = 0;
  /// A scene change begins, the old scene (if any) still whole. `by_frame` is
  /// false for a load from outside the loop (load_scene_now, say).
  virtual void scene_changing(std::string_view next, bool by_frame) = 0;
  /// The player's attention went (true) or came back (false): see notify_application_pause.
  virtual void application_pausing(bool paused) = 0;
};

/// The engine context: one per game (or per test). No globals: everything the
/// game reaches goes through here, the rules' class-wide fields included
/// (statics()), so two engines in one process are two games apart.
class Engine {
 public:
  /// `prefs` must outlive the engine.
  explicit Engine(Prefs& prefs, uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Prefs& prefs() { return *prefs_; }
  Resources& resources() { return resources_; }
  SceneRegistry& scenes() { return scenes_; }
  StaticFields& statics() { return statics_; }
  Mixer& mixer() { return mixer_; }
  /// The keyboard and pad focus over the loaded scene's buttons.
  Focus& focus() { return focus_; }
  const Focus& focus() const { return focus_; }
  /// The loop the loaded scene plays (its registry entry's music).
  const Music& music() const { return music_; }
  /// The player's settings as loaded; content and devices read them each frame.
  Settings& settings() { return settings_; }
  /// Where save_settings writes; null (the default, and tests) keeps them in memory.
  void set_settings_file(SettingsFile* file) { settings_file_ = file; }
  /// Writes the settings to their file, if any; false (and tell() says why) on failure.
  bool save_settings();

  Platform& platform() { return *platform_; }
  void set_platform(Platform* platform) { platform_ = platform ? platform : &default_platform_; }
  RewardedVideo& rewarded_video() { return *rewarded_; }
  void set_rewarded_video(RewardedVideo* video) { rewarded_ = video ? video : &no_video_; }
  ReplayShelf& replays() { return *replays_; }
  void set_replays(ReplayShelf* shelf) { replays_ = shelf ? shelf : &no_replays_; }

  /// The loaded scene, or nullptr before the first load.
  Scene* scene() { return scene_.get(); }

  /// Loads a scene by name. Inside a frame the change happens at the frame's end;
  /// outside one it happens at once. Throws ContentError for an unknown name.
  void load_scene(std::string_view name);
  void load_scene(int build_index);
  /// Loads in the background: the scene switches at the end of the next frame and
  /// the flag is set then.
  std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name);
  /// Loads at once, whatever is running: for tools and tests, never for game code.
  void load_scene_now(std::string_view name) { switch_to(checked_index(name)); }
  bool in_frame() const { return in_frame_; }
  /// A hint that this scene comes next (a loading screen is up): a device may
  /// get its art ready meanwhile. Forgotten at the next scene change.
  void expect_scene(std::string_view name) { expected_scene_ = std::string(name); }
  const std::string& expected_scene() const { return expected_scene_; }
  /// Builds a preview of a scene beside the loaded one: what it will show, with
  /// nothing woken, the random sequence and the loaded scene untouched.
  /// Throws ContentError for an unknown name.
  std::unique_ptr<Scene> build_preview(std::string_view name);

  /// Runs a handler from outside the frame loop (a tool pressing a button, say)
  /// with the same guarantee as inside it: a scene change it asks for waits.
  template <class Fn>
  void dispatch(Fn&& fn) {
    ++in_dispatch_;
    try {
      fn();
    } catch (...) {
      --in_dispatch_;
      throw;
    }
    --in_dispatch_;
    if (scene_) {
      scene_->flush_destroyed();
      scene_->refresh_world();
    }
  }

  /// The application lost (true) or regained (false) the player's attention
  /// (window focus, background): every active behaviour hears it through
  /// on_application_pause, and decides for itself what to pause.
  void notify_application_pause(bool paused);

  /// Runs one frame of `real_seconds` (capped at Time::kMaxFrame).
  void step(float real_seconds);

  /// Sound plays and stops since the device last drained them.
  std::vector<SoundEvent>& sound_events() { return sound_events_; }
  /// At most one; null for none. It must outlive its use here.
  void set_loop_observer(LoopObserver* observer) { loop_observer_ = observer; }
  /// Developer chatter; the apps route it to stderr.
  std::function<void(const std::string&)> log = [](const std::string&) {};
  /// A sentence the player must see (something of theirs could not be saved);
  /// the apps show it on screen and on stderr. Unset, it goes to log.
  std::function<void(const std::string&)> notify;
  void tell(const std::string& sentence) { notify ? notify(sentence) : log(sentence); }

 private:
  void switch_to(int build_index, bool by_frame = false);
  int checked_index(std::string_view name) const;

  Prefs* prefs_;
  Time time_;
  Random random_;
  Input input_;
  Resources resources_;
  SceneRegistry scenes_;
  StaticFields statics_{*this};
  Mixer mixer_;
  Music music_;
  Settings settings_;
  SettingsFile* settings_file_ = nullptr;
  Platform default_platform_;
  Platform* platform_ = &default_platform_;
  NoRewardedVideo no_video_;
  RewardedVideo* rewarded_ = &no_video_;
  ReplayShelf no_replays_;
  ReplayShelf* replays_ = &no_replays_;
  UiRouter ui_;
  Focus focus_;
  LoopObserver* loop_observer_ = nullptr;
  std::unique_ptr<Scene> scene_;
  int pending_scene_ = -1;
  std::string expected_scene_;
  std::shared_ptr<AsyncLoad> pending_async_;
  int async_index_ = -1;
  int async_frames_ = 0;
  int in_dispatch_ = 0;
  bool in_frame_ = false;
  float physics_accumulator_ = 0;
  std::vector<SoundEvent> sound_events_;
};

}  // namespace engine
