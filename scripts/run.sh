#!/usr/bin/env bash
# Installs what is missing, builds and starts the app. Arguments go to the app (a
# "zembrik-trainer:" URL is handed to an instance that already runs).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEM_BUILD_DIR:-$root/build}"

bash "$root/scripts/configure.sh" "$build"
cmake --build "$build" --parallel --target zembrik-trainer
bash "$root/scripts/register_url_scheme.sh" "$build/zembrik-trainer"
exec "$build/zembrik-trainer" "$@"
