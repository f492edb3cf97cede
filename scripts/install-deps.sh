#!/usr/bin/env bash
# Installs the Debian packages that the cross build and the Wine tests need.
# Quick when everything is already there: it only calls apt-get for what is missing.
set -euo pipefail

packages=(
  wine wine32:i386 g++-mingw-w64-i686 mingw-w64-tools
  xvfb xauth locales-all cmake googletest
  zxing-cpp-tools dmtx-utils zbar-tools
  fonts-ocr-b fonts-ipafont-gothic fontconfig
  python3-olefile
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  export DEBIAN_FRONTEND=noninteractive
  # Another install may hold the package manager's lock (a machine that is still setting itself
  # up): wait for it rather than fail.
  apt=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900)
  "${apt[@]}" update -q
  if [ ${#missing[@]} -gt 0 ]; then
    "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
  fi
fi
