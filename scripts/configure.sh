#!/usr/bin/env bash
# Configures a preset's build folder: cmake --preset PRESET. A folder last
# configured with another compiler than the preset's is configured afresh,
# since CMake drops the preset's settings when it switches compilers in place.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"
cache="build/${preset}/CMakeCache.txt"
fresh=()
if [ -f "$cache" ] && ! grep -Eq '^CMAKE_CXX_COMPILER:[A-Z]+=(.*/)?clang\+\+$' "$cache"; then
  fresh=(--fresh)
fi
cmake --preset "$preset" "${fresh[@]}"
