#!/usr/bin/env bash
# Installs what is missing, builds and starts the app against the local stand-in of its web
# service: the stand-in runs on 127.0.0.1:8765 with its database in the user's data folder
# (seeded with the demo users when new) unless one answers there already. ZEM_SERVICE_SITE
# names another service instead (then no stand-in is started). Arguments go to the app (a
# "zembrik-trainer:" URL is handed to an instance that already runs).
#
# The app is built in its own folder (build-run, or ZEM_BUILD_DIR), since the service's address
# is built into it and the test build keeps the default one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEM_BUILD_DIR:-$root/build-run}"
stand_in_port=8765
site="${ZEM_SERVICE_SITE:-http://127.0.0.1:$stand_in_port}"

bash "$root/scripts/configure.sh" "$build" "-DZEM_SERVICE_SITE=$site"
cmake --build "$build" --parallel --target zembrik-trainer zem-stand-in
bash "$root/scripts/register_url_scheme.sh" "$build/zembrik-trainer"

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$stand_in_port") 2>/dev/null; }

stand_in_pid=""
if [ -z "${ZEM_SERVICE_SITE:-}" ] && ! answers; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/zembrik-trainer"
  mkdir -p "$data"
  log="$data/stand-in.log"
  "$build/zem-stand-in" --port "$stand_in_port" --seed --db "$data/stand-in.db" >"$log" 2>&1 &
  stand_in_pid=$!
  trap 'kill "$stand_in_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    grep -q '^listening on ' "$log" 2>/dev/null && break
    if ! kill -0 "$stand_in_pid" 2>/dev/null; then
      echo "[run] the stand-in did not start:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "[run] stand-in service on $site (database $data/stand-in.db, log $log)"
fi
if [ -z "${ZEM_SERVICE_SITE:-}" ]; then
  echo "[run] demo logins, each with the password zembrik-demo:"
  echo "      athlete@example.org  coach@example.org  friend@example.org  stranger@example.org"
fi

if [ -n "$stand_in_pid" ]; then
  "$build/zembrik-trainer" "$@"
else
  exec "$build/zembrik-trainer" "$@"
fi
