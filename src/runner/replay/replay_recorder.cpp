/*
 * Listens to the engine's input and loop and builds a Replay for each battle scene. scene_changing
 * closes the running battle and opens the next; in between, frame_starting adds frame lengths and
 * the input callbacks add events stamped with the frame counter. end() compares the store with its
 * snapshot, digests the battle's fields and hands the Replay to the callback. While no battle is
 * open, current_ is empty and the callbacks ignore what they are told.
 */
#include "runner/replay/replay_recorder.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <span>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/settings_file.h"

namespace runner {

namespace {

// The battle controller, the player and the boss: what a battle comes to.
constexpr std::string_view kDigestClasses[] = {"GameController", "PlayerController",
                                               "Boss_Controller"};
constexpr std::string_view kWonScreens[] = {"LevelComplete_Canvas", "ArenaComplete_Canvas"};
constexpr std::string_view kLostScreen = "GameOver_Canvas";
constexpr std::string_view kLevelField = "LevelController.this_Level";
constexpr std::string_view kArenaField = "Arena_Controller.is_Boss_Or_Monter_Level";
constexpr std::string_view kArenaRankField = "Arena_Controller.set_Do_Kho_Game";
constexpr const char* kLadderStepKey = "BOSS_LV";

// A missing field reads as 0, so battle_name then treats the battle as no arena fight.
double field_of(const Replay& r, std::string_view name) {
  for (const auto& [field, value] : r.statics)
    if (field == name) return value;
  return 0;
}

std::string battle_name(const Replay& r) {
  // Goes through an integer because to_string on a double would write 2 as "2.000000", and
  // decode_replay refuses a dot in the name.
  auto whole = [](double v) { return std::to_string(static_cast<int64_t>(v)); };
  if (r.scene == "Play_Boss") {
    auto step = r.store.find(kLadderStepKey);
    // A step that is missing, zero or negative counts as the first: a stored 0 gives "ladder-1".
    return "ladder-" + std::to_string(step == r.store.end() ? 1 : std::max(1, step->second));
  }
  if (field_of(r, kArenaField) != 0) return "arena-" + whole(field_of(r, kArenaRankField));
  return "level-" + whole(r.level);
}

// Published fields added after players had kept replays, oldest first. A
// replay kept before one was added still plays true: its digest is matched
// against the digest without that field and every one after it.
constexpr std::string_view kLaterFields[] = {"GameController.reward_factor"};

// Runs FNV-1a over names, kinds and values in the order they are reported, so reordering published
// fields changes the digest just as a changed value does.
class Digest : public engine::Inspector {
 public:
  /// Leaves out kLaterFields from `first_left_out` on.
  explicit Digest(size_t first_left_out = std::size(kLaterFields))
      : left_out_(std::begin(kLaterFields) + first_left_out, std::end(kLaterFields)) {}
  // Keeps a view, not a copy: the text must outlive its use here, as the constant class names do.
  void owner(std::string_view class_name) { owner_ = class_name; }
  void field(std::string_view name, int64_t value) override { mix(name, 'i', value); }
  void field(std::string_view name, double value) override {
    // Hashes the exact bits, so the smallest drift in a number shows, and 0.0 differs from -0.0.
    mix(name, 'd', engine::bit_cast<uint64_t>(value));
  }
  void field(std::string_view name, bool value) override { mix(name, 'b', value); }
  void field(std::string_view name, std::string_view value) override {
    if (left_out(name)) return;
    bytes(name);
    bytes(value);
  }
  void field_null(std::string_view name) override { mix(name, 'n', 0); }
  using engine::Inspector::field;
  void bytes(std::string_view s) {
    for (unsigned char c : s) hash_ = (hash_ ^ c) * 0x100000001b3ULL;
    hash_ = (hash_ ^ 0xFF) * 0x100000001b3ULL;  // so "ab","c" differs from "a","bc"
  }
  void word(uint64_t v) {
    for (int k = 0; k < 8; ++k) hash_ = (hash_ ^ ((v >> (8 * k)) & 0xFF)) * 0x100000001b3ULL;
  }
  uint64_t value() const { return hash_; }

 private:
  bool left_out(std::string_view name) const {
    for (std::string_view f : left_out_)
      if (f.size() == owner_.size() + 1 + name.size() && f.substr(0, owner_.size()) == owner_ &&
          f[owner_.size()] == '.' && f.substr(owner_.size() + 1) == name)
        return true;
    return false;
  }
  // The kind letter keeps equal bits of different types apart: the integer 1 and true would
  // otherwise hash alike.
  void mix(std::string_view name, char kind, uint64_t v) {
    if (left_out(name)) return;
    bytes(name);
    hash_ = (hash_ ^ static_cast<unsigned char>(kind)) * 0x100000001b3ULL;
    word(v);
  }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
  std::span<const std::string_view> left_out_;
  std::string_view owner_;
};

// Gathers fields as doubles, the one number type a replay files for them. Integers come through
// exactly up to 2^53.
class Numbers : public engine::Inspector {
 public:
  explicit Numbers(std::vector<std::pair<std::string, double>>& out) : out_(out) {}
  void field(std::string_view name, int64_t value) override {
    out_.emplace_back(name, static_cast<double>(value));
  }
  void field(std::string_view name, double value) override { out_.emplace_back(name, value); }
  void field(std::string_view name, bool value) override { out_.emplace_back(name, value ? 1 : 0); }
  // Object references: the scene change clears them.
  void field(std::string_view, std::string_view) override {}
  void field_null(std::string_view) override {}
  using engine::Inspector::field;

 private:
  std::vector<std::pair<std::string, double>>& out_;
};

// An object that is absent counts as not shown.
bool shown(const engine::Scene& scene, std::string_view name) {
  const engine::GameObject* o = scene.find(name);
  return o && o->active_self();
}

BattleResult result_of(const engine::Scene& scene) {
  // Winning screens are asked first, so a win stands even if the losing screen is active as well.
  for (auto name : kWonScreens)
    if (shown(scene, name)) return BattleResult::Won;
  return shown(scene, kLostScreen) ? BattleResult::Lost : BattleResult::Unfinished;
}

}  // namespace

// The recorder and Playback::open both ask this, so what gets recorded is also what may be played.
bool is_battle_scene(std::string_view scene) { return scene == "Play" || scene == "Play_Boss"; }

std::vector<std::pair<std::string, double>> numeric_statics(engine::Engine& engine) {
  std::vector<std::pair<std::string, double>> out;
  Numbers numbers(out);
  engine.statics().inspect(numbers);
  return out;
}

// Goes class by class and, within a class, in the scene's object order, so the result depends on
// that order. Each class name is mixed in even when no object carries it. Positions count by the
// bits of x and y; z is left out.
uint64_t battle_fields_digest(const engine::Scene& scene, size_t first_left_out) {
  Digest digest(first_left_out);
  for (auto name : kDigestClasses) {
    digest.bytes(name);
    digest.owner(name);
    for (auto* o : scene.objects())
      for (auto& c : o->components()) {
        // Components that are not behaviours give null here and are passed over.
        auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
        if (!b || b->class_name() != name) continue;
        digest.bytes(o->name);
        const engine::Vec3 at = o->world_position();
        digest.word(engine::bit_cast<uint32_t>(at.x));
        digest.word(engine::bit_cast<uint32_t>(at.y));
        b->inspect(digest);
      }
  }
  return digest.value();
}

uint64_t battle_fields_digest(const engine::Scene& scene) {
  return battle_fields_digest(scene, std::size(kLaterFields));
}

std::vector<uint64_t> earlier_battle_fields_digests(const engine::Scene& scene) {
  std::vector<uint64_t> out;
  // Entry k leaves out later field k and those after it, so entry 0 is the digest from before any
  // of them was added.
  for (size_t k = 0; k < std::size(kLaterFields); ++k)
    out.push_back(battle_fields_digest(scene, k));
  return out;
}

Recorder::Recorder(engine::Engine& engine, Done on_replay)
    : engine_(engine), on_replay_(std::move(on_replay)) {
  // The engine is given a plain pointer to this object, and the destructor takes it back through
  // engine_, so the engine must outlive the recorder.
  engine_.input().set_listener(this);
  engine_.set_loop_observer(this);
}

Recorder::~Recorder() {
  engine_.input().set_listener(nullptr);
  engine_.set_loop_observer(nullptr);
}

void Recorder::frame_starting(float seconds) {
  if (!current_) return;
  // A replay holds no more: a battle this long is kept as far as it went.
  if (frames_ >= kMaxReplayFrames) return end("");
  auto& frames = current_->frames;
  // Exact equality is intended: playback must step by the very same float. Lengths 0.25, 0.25, 0.5
  // become the runs {0.25, 2} and {0.5, 1}.
  if (!frames.empty() && frames.back().seconds == seconds)
    ++frames.back().count;
  else
    frames.push_back({seconds, 1});
  // Counted as the frame starts, so input queued before the first frame is stamped 0 and input
  // queued once it has started is stamped 1, the frame that playback hands it to.
  ++frames_;
}

std::optional<Replay> Recorder::so_far() const {
  if (!current_ || current_->frames.empty()) return std::nullopt;
  // Works on a copy, so recording goes on undisturbed. Store changes and the fields digest are not
  // filled in, as end() does that.
  Replay r = *current_;
  r.input_digest = events_digest(r.events);
  if (const engine::Scene* scene = engine_.scene()) r.result = result_of(*scene);
  return r;
}

void Recorder::finish() {
  // A second call finds current_ empty and does nothing.
  if (current_) end("");
}

void Recorder::on_key(engine::Key key, bool down) {
  if (!current_) return;
  ReplayEvent e;
  e.frame = frames_;
  e.kind = down ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
  e.key = key;
  current_->events.push_back(e);
}

void Recorder::on_pointer(const engine::PointerEvent& p) {
  if (!current_) return;
  // Indexed by pointer phase, so the order must be Down, Move, Up, the reverse of the table in
  // Playback::queue.
  static constexpr ReplayEvent::Kind kKinds[] = {
      ReplayEvent::Kind::PointerDown, ReplayEvent::Kind::PointerMove, ReplayEvent::Kind::PointerUp};
  current_->events.push_back({frames_, kKinds[static_cast<size_t>(p.phase)], engine::Key::Count,
                              p.id, p.position.x, p.position.y});
}

void Recorder::application_pausing(bool paused) {
  if (!current_) return;
  ReplayEvent e;
  e.frame = frames_;
  e.kind = paused ? ReplayEvent::Kind::AppPause : ReplayEvent::Kind::AppResume;
  current_->events.push_back(e);
}

void Recorder::scene_changing(std::string_view next, bool by_frame) {
  // A tool loading a scene between frames is no part of the battle: the run left it there.
  if (current_) end(by_frame ? next : std::string_view());
  // Comes after end(), so reloading the same battle scene gives two replays. end() reads the
  // engine's present scene, so this call has to come while the old one is still loaded.
  if (is_battle_scene(next)) begin(next);
}

void Recorder::begin(std::string_view scene) {
  Replay r;
  r.version = std::string(game_version());
  r.scene = std::string(scene);
  r.recorded_at = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  r.random = engine_.random().state();
  r.time = engine_.time();
  r.held = engine_.input().held();
  // Most players keep the defaults: then the file need not carry them.
  if (!(engine_.settings() == engine::Settings{}))
    r.settings = engine::format_settings(engine_.settings());
  // The level is looked up in these fields, and battle_name needs scene, fields, level and store,
  // so the order of these lines matters.
  r.statics = numeric_statics(engine_);
  r.level = static_cast<int32_t>(field_of(r, kLevelField));
  r.store = engine_.prefs().all();
  r.battle = battle_name(r);
  // current_ must be set and the counter back at 0 before the queued input is reported below:
  // on_key and on_pointer drop events while no battle is open.
  current_ = std::move(r);
  frames_ = 0;
  // Events queued before the load are taken by the battle's first frame.
  engine_.input().replay_queued(*this);
}

void Recorder::end(std::string_view next_scene) {
  Replay r = std::move(*current_);
  // Cleared before the callback runs, so the recorder no longer counts this battle as open by
  // then.
  current_.reset();
  r.next_scene = std::string(next_scene);
  r.input_digest = events_digest(r.events);
  // Without a scene the result stays Unfinished and the fields digest 0.
  if (const engine::Scene* scene = engine_.scene()) {
    r.result = result_of(*scene);
    r.fields_digest = battle_fields_digest(*scene);
    r.earlier_fields_digests = earlier_battle_fields_digests(*scene);
  }
  for (const auto& [key, value] : engine_.prefs().all()) {
    auto before = r.store.find(key);
    // Files a key that is new or differs from the snapshot: 3 turned into 5 is kept as 5, while
    // one that was changed and put back is left out.
    if (before == r.store.end() || before->second != value) r.store_changes[key] = value;
  }
  // A key the battle dropped reads 0 now.
  for (const auto& [key, value] : r.store)
    if (!engine_.prefs().has(key)) r.store_changes[key] = 0;
  if (on_replay_) on_replay_(std::move(r));
}

}  // namespace runner
