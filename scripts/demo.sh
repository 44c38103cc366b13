#!/usr/bin/env bash
# Builds the add-in, starts the loopback back end and runs the stand-in
# presentation program with the add-in loaded. With a display the program
# stays open for trying the add-in by hand; without one it runs a scripted
# tour and prints what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
cmake --install build/dev >/dev/null

# The demo keeps its user data out of the real home folder.
demo_home="$root/build/dev/demo-home"
mkdir -p "$demo_home"

backend_log="$root/build/dev/zuvo-backend.log"
build/dev/bin/zuvo-backend --port 0 >"$backend_log" 2>&1 &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true' EXIT

base=""
for _ in $(seq 1 100); do
  base=$(sed -n 's/^zuvo-backend listening on //p' "$backend_log")
  [ -n "$base" ] && break
  sleep 0.05
done
if [ -z "$base" ]; then
  echo "zuvo-backend did not start:" >&2
  cat "$backend_log" >&2
  exit 1
fi
echo "zuvo-backend: $base"

export HOME="$demo_home"
export ZUVO_SERVER_API_URL="$base"
export ZUVO_SEARCH_SERVER_URL="$base"
export ZUVO_IDENTITY_URL="$base"
export ZUVO_CONNECTIVITY_URLS="$base/connectivity/ipv4,$base/connectivity/ipv6"

webengine_flags=""
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  webengine_flags="--disable-gpu"
fi
# The web views' engine refuses to run its sandbox as root (a container).
if [ "$(id -u)" -eq 0 ]; then
  webengine_flags="--no-sandbox $webengine_flags"
fi
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-$webengine_flags}"
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext.info=false}"
build/dev/bin/zuvo-host "$@"
