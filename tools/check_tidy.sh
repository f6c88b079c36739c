#!/usr/bin/env bash
# Usage: tools/check_tidy.sh [FILE...]
# Runs clang-tidy with the checks of .clang-tidy over every C++ source of the
# release build (or the FILEs given), one file per core, with the compile
# commands of build/release (configured first when missing). Prints each
# finding once and exits 1 when there is any, else prints "tidy ok".
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-tidy >/dev/null; then
  echo "check_tidy: clang-tidy is not installed (bash tools/setup.sh installs it)" >&2
  exit 2
fi
db=build/release/compile_commands.json
if [[ ! -f "$db" ]]; then
  cmake --preset release >/dev/null
fi

if (($#)); then
  files=("$@")
else
  # The tree's own sources, each once (not what the build generates).
  mapfile -t files < <(python3 - "$db" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2] + os.sep
seen = sorted({os.path.normpath(os.path.join(e["directory"], e["file"]))
               for e in json.load(open(sys.argv[1]))})
for f in seen:
    if f.startswith(root) and not f.startswith(root + "build" + os.sep):
        print(os.path.relpath(f, sys.argv[2]))
PY
  )
fi
((${#files[@]})) || { echo "check_tidy: no sources in $db" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each file's findings go to a file of their own, so parallel runs do not mix.
printf '%s\n' "${files[@]}" | nl -ba -w1 -s' ' |
  xargs -P "$(nproc)" -L 1 bash -c \
    'clang-tidy -p build/release --quiet "$1" >"'"$out"'/$0.txt" 2>/dev/null || true'

# A header's finding shows once, however many files include it.
findings=$(cat "$out"/*.txt | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)
if [[ -n "$findings" ]]; then
  sed "s|^$PWD/||" <<<"$findings"
  echo "check_tidy: $(wc -l <<<"$findings") findings in ${#files[@]} files"
  exit 1
fi
echo "tidy ok (${#files[@]} files)"
