/*
 * Builds one game in the order its parts depend on each other, sends each frame to it or to the
 * replay on show, and closes it down. The constructor moves what it needs out of the config and
 * gives the engine its settings and content before the recorder and theater attach to it. When the
 * config has a `say`, sentences from the engine and the progress store meet in tell(). end() does
 * its work at most once, closing replay and battle before keep() saves, and the destructor calls
 * it before releasing the parts.
 */
#include "runner/session.h"

#include <exception>

#include "content/content.h"
#include "engine/settings_file.h"

namespace runner {

Session::Config Session::bare(uint64_t seed, std::unique_ptr<engine::Prefs> prefs) {
  Config c;
  c.prefs = std::move(prefs);
  c.seed = seed;
  c.record = false;
  c.theater = false;
  return c;
}

Session::Session(Config config)
    : say_(std::move(config.say)),
      keep_at_end_(config.keep_at_end),
      kept_settings_(config.settings),
      settings_file_(config.settings_file),
      prefs_(config.prefs ? std::move(config.prefs) : engine::Prefs::open_in_memory()) {
  if (config.replays) library_.emplace(*config.replays);
  engine_ = std::make_unique<engine::Engine>(*prefs_, config.seed);
  engine::Engine& e = *engine_;
  if (config.log) e.log = std::move(config.log);
  if (say_) {
    e.notify = [this](const std::string& sentence) { tell(sentence); };
    prefs_->set_save_watcher([this](const std::string& sentence) { tell(sentence); });
  }
  e.settings() = config.settings;
  e.set_settings_file(settings_file_);
  e.set_platform(config.platform);
  content::register_all(e);
  if (config.record)
    recorder_.emplace(e, [this, done = std::move(config.on_replay)](Replay&& battle) {
      // Added before the next line moves the battle away. A failed add is told through the engine,
      // and `done` still gets the battle.
      if (library_ && !library_->add(battle)) engine_->tell(library_->error());
      if (done) done(std::move(battle));
    });
  if (!config.theater) return;
  theater_.emplace(e, library(), recorder());
  theater_->notice = [this](const std::string& text) {
    if (screen_)
      screen_(text);
    else if (say_)
      say_(text);
  };
  reel_.emplace(e, *theater_);
}

Session::~Session() {
  try {
    end();
  } catch (const std::exception& e) {
    // Going anyway: what could be kept was kept.
    engine_->log(e.what());
  }
  reel_.reset();
  theater_.reset();
  recorder_.reset();
  engine_.reset();
}

void Session::step(float real_seconds) {
  if (theater_) theater_->begin_frame();
  if (theater_ && theater_->shown())
    theater_->advance(real_seconds);
  else
    engine_->step(real_seconds);
}

void Session::tell(const std::string& sentence) {
  if (say_) say_(sentence);
  if (screen_) screen_(sentence);
}

bool Session::keep() {
  engine::Engine& e = *engine_;
  // A change that was undone again, or that the file already holds, writes nothing.
  if (settings_file_ && e.settings() != kept_settings_ && !settings_file_->holds(e.settings())) {
    e.save_settings();
    kept_settings_ = e.settings();
  }
  if (prefs_->flush()) return true;
  const std::string line = "could not save progress: " + prefs_->last_error();
  say_ ? say_(line) : e.log(line);
  return false;
}

void Session::end() {
  if (ended_) return;
  // Set before the work, so after an end() that threw, the destructor's call returns at once
  // instead of closing everything a second time.
  ended_ = true;
  // The progress is kept even when closing the replay or the battle failed.
  std::exception_ptr failed;
  try {
    // A replay still playing is left first: leaving runs its hooks in the game,
    // whose battle is closed after.
    if (theater_) theater_->leave();
    if (recorder_) recorder_->finish();
  } catch (...) {
    failed = std::current_exception();
  }
  if (keep_at_end_) keep();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace runner
