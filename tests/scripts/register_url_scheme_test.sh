#!/usr/bin/env bash
# The sign-in link reaches the registered program through the real xdg-open, as on a desktop
# without a desktop environment (xdg-open's generic mode): in a temporary home, with DISPLAY set
# (xdg-open only looks at the variable), for a checkout path without and with a space.
set -euo pipefail
register="${1:?register_url_scheme.sh}"
command -v xdg-open >/dev/null || { echo "xdg-open is not installed" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
url="zembrik-trainer://auth?code=Zq3_x-9KpL0aTt&state=ABCDEFGHIJKLMNOPQRSTUVWXABCDEFGHIJKLMNOPQRSTUVWX"
failures=0
run=0

for checkout in "checkout" "check out" "it's (mine)"; do
  run=$((run + 1))
  home="$scratch/home-$run"
  program="$scratch/$checkout/build-run/zembrik-trainer"
  handed="$scratch/handed-$run"
  mkdir -p "$home" "$(dirname "$program")"
  # Stands in for the app: writes each argument it was given on a line of its own.
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$handed" >"$program"
  chmod +x "$program"

  clean_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" DISPLAY=:0)
  "${clean_env[@]}" bash "$register" "$program"
  if ! "${clean_env[@]}" xdg-open "$url" >"$scratch/xdg-open.log" 2>&1; then
    echo "FAIL [$checkout]: xdg-open failed: $(cat "$scratch/xdg-open.log")"
    failures=$((failures + 1))
  elif [ "$(cat "$handed" 2>/dev/null)" != "$url" ]; then
    echo "FAIL [$checkout]: the program was handed '$(cat "$handed" 2>/dev/null)'"
    failures=$((failures + 1))
  else
    echo "ok [$checkout]: $(grep '^Exec=' "$home/.local/share/applications/zembrik-trainer.desktop")"
  fi
done
exit "$failures"
