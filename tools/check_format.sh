#!/usr/bin/env bash
# Usage: tools/check_format.sh [--fix]
# Checks that every C++ file in the tree is formatted by .clang-format; lists
# the files that are not and exits 1. --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is not installed (bash tools/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
((${#files[@]})) || { echo "check_format: no C++ files found" >&2; exit 2; }

if [[ "${1:-}" == --fix ]]; then
  clang-format -i "${files[@]}"
  echo "formatted ${#files[@]} files"
  exit 0
fi

# One run over every file; its messages name the files that differ.
mapfile -t bad < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if ((${#bad[@]})); then
  echo "not formatted (run: bash tools/check_format.sh --fix):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format ok (${#files[@]} files)"
