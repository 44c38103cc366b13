#!/usr/bin/env bash
# Builds the add-in, starts the loopback back end and runs the stand-in
# presentation program with the add-in loaded. It builds only what it runs
# (the zuvo-demo target), not the test suites and benchmarks. With a display
# the program stays open for trying the add-in by hand; without one it runs
# a scripted tour and prints what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/deps.sh
scripts/configure.sh dev >/dev/null
cmake --build --preset dev --target zuvo-demo
cmake --install build/dev >/dev/null

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
fi

# The demo keeps its user data out of the real home folder, in a home of its
# own directly below /tmp (the user data folder lies below the first two
# folders of the home). Tried by hand, that home is kept between runs. The
# tour and the scripts (no display, or any argument) play a new user's
# actions, so each run gets a new home: what a run before left (an exported
# file, inserted icons) would change what they meet.
scratch_home=""
if [ "$headless" = 1 ] || [ "$#" -gt 0 ]; then
  scratch_home=$(mktemp -d /tmp/zuvo-demo-XXXXXX)
  demo_home="$scratch_home"
else
  demo_home="/tmp/zuvo-demo-$(id -u)"
  mkdir -p "$demo_home"
fi
# Without a display nobody can press the sign-in page's button: the back end
# approves the sign-in by itself.
backend_flags=()
if [ "$headless" = 1 ]; then
  backend_flags+=(--identity-auto-approve)
fi

backend_log="$root/build/dev/zuvo-backend.log"
backend_pid=""
cleanup() {
  if [ -n "$backend_pid" ]; then kill "$backend_pid" 2>/dev/null || true; fi
  if [ -n "$scratch_home" ]; then rm -rf "$scratch_home"; fi
}
trap cleanup EXIT
source scripts/backend-env.sh
start_backend build/dev/bin/zuvo-backend "$backend_log" "${backend_flags[@]}"
echo "zuvo-backend: $base"

export HOME="$demo_home"

# The sign-in page's web engine: its sandbox cannot run as root, and the
# offscreen platform has no graphics card.
chromium_flags=()
if [ "$(id -u)" -eq 0 ]; then
  chromium_flags+=(--no-sandbox)
fi
if [ "$headless" = 1 ]; then
  export QT_QPA_PLATFORM=offscreen
  chromium_flags+=(--disable-gpu)
fi
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-${chromium_flags[*]}}"
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext.info=false}"
build/dev/bin/zuvo-host "$@"
