#!/usr/bin/env bash
# Installs what is missing, builds and starts the app.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEM_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel
if [ ! -x "$build/zembrik-trainer" ]; then
  echo "The app binary is not built yet: start-up and the Qt window are still to come." >&2
  exit 1
fi
exec "$build/zembrik-trainer" "$@"
