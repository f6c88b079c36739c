#!/usr/bin/env bash
# Checks that every layer (and its tests) includes only what it may depend on:
# apps -> runner -> content -> game -> engine, apps -> device -> engine.
# The engine's own levers (engine/internals.h) are for the engine and tests;
# its private headers (the store's SQLite side, compiled clips) for the engine
# and its tests only. Tests follow the layer they test, except that the rules'
# and the content's tests play a game assembled as the apps do (runner/session.h,
# and nothing else of the runner); apps use no third-party
# header directly, nor do the tests of the whole game in a window (tests/app).
# Inside a layer, the shared widgets (content/ui) know no screen, and the bot
# and the script language know nothing of the balance tool.
# Prints each offending include and exits 1, or prints "layers ok".
set -euo pipefail
cd "$(dirname "$0")/.."

# Third-party headers that only the engine and the device may include.
third_party='SDL2?/|SDL[A-Za-z0-9_]*\.h|[Bb]ox2[Dd]/|sqlite3'

# layer directory | what its includes must not name
internals='engine/internals\.h'
private='engine/(prefs_sqlite|prefs_check|prefs_backup|prefs_files|animation_compiled)\.h'
rules=(
  "src/engine|(game|content|device|runner)/"
  "src/game|${third_party}|(content|device|runner)/|${internals}|${private}"
  "src/content|${third_party}|(device|runner)/|${internals}|${private}"
  # Widgets shared by the screens know none of them.
  "src/content/ui|content/scenes/"
  "src/runner|${third_party}|device/|${internals}|${private}"
  # Inside the runner: the bot plays through the game alone, and only the
  # balance tool's own files know it.
  "src/runner/bot|runner/(script|replay|balance)/"
  "src/runner/script|runner/balance/"
  "src/runner/replay|runner/balance/"
  "src/device|(game|content|runner)/|${private}"
  "apps|${third_party}|${internals}|${private}"
  "tests/engine|(game|content|device|runner)/"
  "tests/game|device/|runner/[a-z]+/|${private}"
  "tests/content|device/|runner/[a-z]+/|${private}"
  "tests/runner|device/|${private}"
  "tests/device|runner/|${private}"
  "tests/app|${third_party}|${internals}|${private}"
)

status=0
for rule in "${rules[@]}"; do
  dir=${rule%%|*}
  banned=${rule#*|}
  [[ -d "$dir" ]] || continue
  # Quoted or angled includes, also through ../ paths.
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\\.\\./)*(${banned})"
  rc=0
  hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    --include='*.inl' "$pattern" "$dir") || rc=$?
  if ((rc == 0)); then
    echo "$dir must not include these:"
    echo "$hits"
    status=1
  elif ((rc > 1)); then
    echo "check_layers: could not read $dir" >&2
    exit 2
  fi
done

# The browser build's standard library lacks std::bit_cast; engine/number_text.h
# has one that builds everywhere.
rc=0
hits=$(grep -rnE --include='*.h' --include='*.cpp' 'std::bit_cast<' src apps) || rc=$?
if ((rc == 0)); then
  echo "use engine::bit_cast (engine/number_text.h), not std::bit_cast:"
  echo "$hits"
  status=1
fi

((status)) || echo "layers ok"
exit "$status"
