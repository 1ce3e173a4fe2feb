#!/usr/bin/env bash
# Installs the Debian packages Quendrix needs to build, test and run, when any is missing.
# Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

QX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev
  libhunspell-dev hunspell-en-us
  fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  poppler-utils desktop-file-utils
  xvfb xdotool
)

qx_install_deps() {
  local missing=()
  for p in "${QX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qx_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 4)
  echo "$n"
}
