#pragma once
// A game assembled as every run assembles one, by a session, and driven by
// script text in-process with what it prints kept: what most runner tests play.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string_view>
#include <utility>

#include "runner/script/script.h"
#include "runner/session.h"

namespace runner_test {

struct ScriptedGame {
  explicit ScriptedGame(uint64_t seed) : ScriptedGame(runner::Session::bare(seed)) {}
  explicit ScriptedGame(runner::Session::Config config)
      : session(std::move(config)),
        engine(session.engine()),
        prefs(session.prefs()),
        script(engine, out, err, [this](float seconds) {
          session.step(seconds);
          if (after_frame) after_frame();
        }) {}
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  /// Parses and runs `text`; false (the reason in `err`) at the first line that failed.
  bool run(std::string_view text, std::string_view source = "script") {
    return script.run_text(text, source);
  }

  runner::Session session;
  engine::Engine& engine;
  engine::Prefs& prefs;
  std::ostringstream out, err;
  runner::ScriptRunner script;
  /// Looks at the game after each frame the script plays.
  std::function<void()> after_frame;
};

}  // namespace runner_test
