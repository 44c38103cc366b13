#!/usr/bin/env bash
# Builds the add-in and runs every test suite: the CI build (warnings are
# errors) and the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer, every suite that does not load the web engine).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

presets=("$@")
if ((${#presets[@]} == 0)); then
  presets=(ci asan)
fi

for preset in "${presets[@]}"; do
  echo "== ${preset}: configure, build, test"
  scripts/configure.sh "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
