#!/usr/bin/env bash
# Makes the desktop open "zembrik-trainer:" links (the sign-in callback) with the given app
# binary: a .desktop handler in the user's applications folder and, when xdg-mime exists, the
# default handler for the scheme. Does nothing harmful where there is no such desktop.
set -uo pipefail
scheme="zembrik-trainer"
data_home="${XDG_DATA_HOME:-${HOME:-}/.local/share}"
applications="$data_home/applications"
desktop_file="$applications/$scheme.desktop"

if [ -z "${HOME:-}" ] && [ -z "${XDG_DATA_HOME:-}" ]; then
  exit 0
fi
if ! mkdir -p "$applications" 2>/dev/null; then
  echo "[run] cannot write $applications; $scheme: links will not open the app" >&2
  exit 0
fi
binary="$(realpath -m -- "$1")"

# Without a desktop environment xdg-open takes the Exec line's first word as it stands, quotes
# included, so the program is named by a path that needs no quoting under the desktop entry
# rules (no reserved character, no %): the binary's own, else a link to it in the data folder.
needs_no_quoting() { [[ "$1" =~ ^[A-Za-z0-9_./+,=@:-]+$ ]]; }
program="$binary"
if ! needs_no_quoting "$program"; then
  link_folder="$data_home/$scheme/bin"
  if mkdir -p "$link_folder" 2>/dev/null && ln -sfn "$binary" "$link_folder/$scheme" 2>/dev/null; then
    program="$link_folder/$scheme"
  fi
fi
if needs_no_quoting "$program"; then
  exec_line="$program %u"
else
  echo "[run] $program needs quoting; a plain xdg-open cannot run it for $scheme: links" >&2
  # Quoted as the desktop entry format asks: \ " ` $ escaped inside double quotes, % doubled.
  exec_line="\"$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g')\" %u"
fi

cat >"$desktop_file" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Zembrik Trainer
Exec=$exec_line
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
