#!/usr/bin/env bash
# Plays one script of zuvo-preview and checks the printed states: every line
# of the expectation file (blank lines and "#" comments aside) must appear,
# whole and in that order, among the lines the program printed (leading and
# trailing blanks ignored on both sides). The script's first line may name
# the program's arguments ("# zuvo-preview: --in-window chooser"); without it
# the preview of the script's own name is shown.
# Usage: PreviewScript.sh <zuvo-preview> <script> <expectations>
set -euo pipefail
preview_bin=$1
script=$2
expect=$3

args=$(sed -n '1s/^# zuvo-preview: //p' "$script")
[ -n "$args" ] || args=$(basename "$script" .txt)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
# shellcheck disable=SC2086
"$preview_bin" --script "$script" $args >"$out" 2>&1 || status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "PreviewScript: zuvo-preview exited with $status"
  exit 1
fi

awk '
  function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
  NR == FNR { line = trim($0); if (line != "" && substr(line, 1, 1) != "#") want[++n] = line; next }
  i < n && trim($0) == want[i + 1] { i++ }
  END {
    if (i < n) { printf "PreviewScript: expected line %d of %d not printed (in order): %s\n", i + 1, n, want[i + 1]; exit 1 }
    printf "PreviewScript: all %d expected lines printed in order\n", n
  }' "$expect" "$out"
