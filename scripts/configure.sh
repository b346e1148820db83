#!/usr/bin/env bash
# Installs what is missing and configures the build folder. Further arguments go to CMake
# (cache variables such as -DZEM_SERVICE_SITE=...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build folder}"
shift

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
