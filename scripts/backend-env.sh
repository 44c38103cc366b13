# Sourced, not run: starts the loopback back end and points the add-in at it.
#   start_backend <zuvo-backend> <log file> [back-end flags...]
# Sets backend_pid and base, exports the add-in's server addresses; the
# caller stops the back end (kill "$backend_pid").
start_backend() {
  local bin=$1 log=$2
  shift 2
  "$bin" --port 0 "$@" >"$log" 2>&1 &
  backend_pid=$!

  base=""
  for _ in $(seq 1 100); do
    base=$(sed -n 's/^zuvo-backend listening on //p' "$log")
    [ -n "$base" ] && break
    sleep 0.05
  done
  if [ -z "$base" ]; then
    echo "zuvo-backend did not start:" >&2
    cat "$log" >&2
    return 1
  fi

  export ZUVO_SERVER_API_URL="$base"
  # The template search server listens on a port of its own: another
  # origin, as in production.
  local search=""
  for _ in $(seq 1 100); do
    search=$(sed -n 's/^zuvo-backend search server on //p' "$log")
    [ -n "$search" ] && break
    sleep 0.05
  done
  export ZUVO_SEARCH_SERVER_URL="${search:-$base}"
  export ZUVO_IDENTITY_URL="$base"
  export ZUVO_UPDATE_URL="$base/macos/zuvoInstaller.pkg"
  export ZUVO_CONNECTIVITY_URLS="$base/connectivity/ipv4,$base/connectivity/ipv6"
}
