#!/usr/bin/env bash
# Fuzzes the barcode decoder and rectifier for a while: run.sh [seconds] [build dir].
# With clang: libFuzzer with address and undefined-behaviour checks; otherwise a random driver.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"

if command -v clang++ >/dev/null; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target fuzz_barcode
  corpus="$build/fuzz_barcode_corpus"
  mkdir -p "$corpus"
  "$build/tools/fuzz_barcode/fuzz_barcode" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$build/" "$corpus"
else
  cmake -S "$root" -B "$build" -G Ninja -DZEM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target fuzz_barcode
  "$build/tools/fuzz_barcode/fuzz_barcode" "$seconds"
fi
