#!/usr/bin/env bash
# Runs the stand-in host's scripted tour against a loopback back end whose
# sign-in page approves by itself, as the headless demo does.
# Usage: HostTour.sh <zuvo-backend> <zuvo-host>
set -euo pipefail
# The desktop's mail program and browser: stubs that say what they were asked.
export PATH="$(cd "$(dirname "$0")" && pwd)/stubs:$PATH"
backend_bin=$1
host_bin=$2

# A fresh home directly below /tmp: the add-in's user data folder lies below
# the first two folders of the home, so a deeper one would be shared.
home=$(mktemp -d /tmp/zuvo-tour-XXXXXX)
log=$(mktemp)
backend_pid=""
trap '[ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null; rm -rf "$log" "$home"' EXIT
source "$(dirname "$0")/../../scripts/backend-env.sh"
start_backend "$backend_bin" "$log" --identity-auto-approve

export HOME="$home"
"$host_bin" --tour
