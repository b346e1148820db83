#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (nothing when all are present) and
# gives the compiler cache room for both builds.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config lld ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dseg
  libcpp-httplib-dev libsqlite3-dev libssl-dev
  xdg-utils
  libcurl4-openssl-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg -s "$package" >/dev/null 2>&1 || ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  echo "[setup] installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The plain and the sanitized build both stay in the compiler cache between runs; ccache's
# default size holds about one of them. A size the user chose is kept.
if [ "$(ccache --get-config max_size)" = 5.0G ]; then
  ccache --max-size 20G >/dev/null
fi
