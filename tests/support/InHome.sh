#!/usr/bin/env bash
# Runs a test in a fresh home of its own directly below /tmp: the add-in's
# user data folder lies below the first two folders of the home, so a deeper
# home would be shared with every other checkout on the machine.
set -euo pipefail
home=$(mktemp -d /tmp/zuvo-test-XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
"$@"
