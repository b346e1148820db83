#!/usr/bin/env bash
# Makes the desktop open "zembrik-trainer:" links (the sign-in callback) with the given app
# binary: a .desktop handler in the user's applications folder and, when xdg-mime exists, the
# default handler for the scheme. Does nothing harmful where there is no such desktop.
set -uo pipefail
binary="$1"
scheme="zembrik-trainer"
applications="${XDG_DATA_HOME:-${HOME:-}/.local/share}/applications"
desktop_file="$applications/$scheme.desktop"

if [ -z "${HOME:-}" ] && [ -z "${XDG_DATA_HOME:-}" ]; then
  exit 0
fi
if ! mkdir -p "$applications" 2>/dev/null; then
  echo "[run] cannot write $applications; $scheme: links will not open the app" >&2
  exit 0
fi

# Quoted as the desktop entry format asks: \ " ` $ escaped inside double quotes.
quoted_binary=$(printf '%s' "$binary" | sed -e 's/[\\"`$]/\\&/g')
cat >"$desktop_file" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Zembrik Trainer
Exec="$quoted_binary" %u
Terminal=false
NoDisplay=true
MimeType=x-scheme-handler/$scheme;
DESKTOP

if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$applications" >/dev/null 2>&1 || true
fi
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default "$scheme.desktop" "x-scheme-handler/$scheme" >/dev/null 2>&1 || true
fi
exit 0
