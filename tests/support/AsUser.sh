#!/usr/bin/env bash
# Runs a test in a fresh home as a user for whom file permissions count.
# Not as root: as is (InHome.sh). As root: as the system's "nobody" (else
# its first other user), with the test program copied into that user's home
# so that it runs wherever the build tree is; with no other user, the test
# is skipped (exit 77).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec "$here/InHome.sh" "$@"
fi
entry=$(getent passwd nobody || true)
if [ -z "$entry" ]; then
    entry=$(getent passwd | awk -F: '$3 != 0 { print; exit }')
fi
if [ -z "$entry" ]; then
    echo "Skipped: running as root and the system has no other user to run $(basename "$1") as." >&2
    exit 77
fi
uid=$(echo "$entry" | cut -d: -f3)
gid=$(echo "$entry" | cut -d: -f4)
home=$(mktemp -d /tmp/zuvo-test-XXXXXX)
trap 'rm -rf "$home"' EXIT
program="$home/$(basename "$1")"
cp "$1" "$program"
chown -R "$uid:$gid" "$home"
shift
echo "Running as uid $uid." >&2
HOME="$home" setpriv --reuid="$uid" --regid="$gid" --clear-groups env -u XDG_RUNTIME_DIR "$program" "$@"
