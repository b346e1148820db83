#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test. Non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEM_BUILD_DIR:-$root/build}"

bash "$root/scripts/configure.sh" "$build"
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300

# Every test again, the walks included, with address and undefined-behaviour sanitizers in a
# build folder of their own; any finding fails the run. The folder builds only what the tests
# run, at -O1 with line tables: what the sanitizers need for their reports, and far less to
# compile than the plain build's level and debug info. ZEM_SANITIZE=0 skips this pass for a
# quick local run.
if [[ "${ZEM_SANITIZE:-1}" != 0 ]]; then
  sanitized="$build-asan"
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # Warnings fail this build too, but GCC's maybe-uninitialized analysis misfires inside the
  # standard <regex> at -O1 under the sanitizers' instrumentation; the plain build keeps it.
  cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$flags -Wno-maybe-uninitialized" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build "$sanitized" --parallel --target zem_tests
  ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$root/scripts/leak_suppressions.txt:print_suppressions=0" \
    ctest --test-dir "$sanitized" --output-on-failure --parallel "$(nproc)" --timeout 300
fi
