#!/usr/bin/env bash
# Runs the stand-in host's scripted tour against a loopback back end whose
# sign-in page approves by itself, as the headless demo does.
# Usage: HostTour.sh <zuvo-backend> <zuvo-host>
set -euo pipefail
backend_bin=$1
host_bin=$2

# A fresh home directly below /tmp: the add-in's user data folder lies below
# the first two folders of the home, so a deeper one would be shared.
home=$(mktemp -d /tmp/zuvo-tour-XXXXXX)
log=$(mktemp)
"$backend_bin" --port 0 --identity-auto-approve >"$log" 2>&1 &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true; rm -rf "$log" "$home"' EXIT

base=""
for _ in $(seq 1 100); do
  base=$(sed -n 's/^zuvo-backend listening on //p' "$log")
  [ -n "$base" ] && break
  sleep 0.05
done
[ -n "$base" ] || { echo "zuvo-backend did not start" >&2; cat "$log" >&2; exit 1; }

export HOME="$home"
export ZUVO_SERVER_API_URL="$base"
export ZUVO_SEARCH_SERVER_URL="$base"
export ZUVO_IDENTITY_URL="$base"
export ZUVO_UPDATE_URL="$base/macos/zuvoInstaller.pkg"
export ZUVO_CONNECTIVITY_URLS="$base/connectivity/ipv4,$base/connectivity/ipv6"
"$host_bin" --tour
