#!/usr/bin/env bash
# Plays one script of the stand-in host against a loopback back end whose
# sign-in page approves by itself, then checks the printed states: every line
# of the expectation file (blank lines and "#" comments aside) must appear,
# whole and in that order, among the lines the host printed (leading and
# trailing blanks ignored on both sides).
# Usage: HostScript.sh <zuvo-backend> <zuvo-host> <script> <expectations>
set -euo pipefail
# The desktop's mail program and browser: stubs that say what they were asked.
export PATH="$(cd "$(dirname "$0")" && pwd)/stubs:$PATH"
backend_bin=$1
host_bin=$2
script=$3
expect=$4

home=$(mktemp -d /tmp/zuvo-script-XXXXXX)
log=$(mktemp)
out=$(mktemp)
backend_pid=""
trap '[ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null; rm -rf "$log" "$out" "$home"' EXIT
source "$(dirname "$0")/../../scripts/backend-env.sh"
start_backend "$backend_bin" "$log" --identity-auto-approve

export HOME="$home"
status=0
"$host_bin" --script "$script" >"$out" 2>&1 || status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "HostScript: zuvo-host exited with $status"
  exit 1
fi

awk '
  function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
  NR == FNR { line = trim($0); if (line != "" && substr(line, 1, 1) != "#") want[++n] = line; next }
  i < n && trim($0) == want[i + 1] { i++ }
  END {
    if (i < n) { printf "HostScript: expected line %d of %d not printed (in order): %s\n", i + 1, n, want[i + 1]; exit 1 }
    printf "HostScript: all %d expected lines printed in order\n", n
  }' "$expect" "$out"
