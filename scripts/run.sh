#!/usr/bin/env bash
# Installs what is missing, builds DRUV.exe and starts it under Wine on your display, in the
# Japanese locale (code page 932) that the program's texts need.
#   bash scripts/run.sh                 a new document
#   bash scripts/run.sh label.druv      opens that file
# The program gets a Wine prefix of its own in the build folder (DRUV_WINEPREFIX to choose
# another), so its registration and settings stay apart from the tests' and from ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no display. DRUV.exe is a window program: run this from a desktop session," >&2
  echo "or set DISPLAY to your X display (for example DISPLAY=:0)." >&2
  exit 1
fi

# A file given on the command line is opened; its path must survive the change of folder.
file=""
if [ $# -gt 0 ]; then
  if [ ! -e "$1" ]; then
    echo "run.sh: $1: no such file" >&2
    exit 1
  fi
  file="$(realpath "$1")"
fi

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target DRUV

export WINEPREFIX="${DRUV_WINEPREFIX:-$PWD/$build/wineprefix-user}"
export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
# No Gecko or Mono install dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree=;mshtml="
if [ ! -f "$WINEPREFIX/.druv-ready" ]; then
  echo "run.sh: preparing the Wine prefix $WINEPREFIX (once)" >&2
  wineboot -i >/dev/null 2>&1 || true
  # The dialogs' Japanese faces come from IPA Gothic, which has the same metrics.
  for face in 'ＭＳ Ｐゴシック=IPAPGothic' 'ＭＳ ゴシック=IPAGothic' 'MS PGothic=IPAPGothic' \
              'MS Gothic=IPAGothic' 'MS UI Gothic=IPAPGothic' 'OCRB=OCR B '; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "${face%%=*}" /t REG_SZ /d "${face#*=}" /f >/dev/null 2>&1 || true
  done
  wineserver -w
  touch "$WINEPREFIX/.druv-ready"
fi

args=()
if [ -n "$file" ]; then args+=("$(winepath -w "$file")"); fi
exec wine "$build/bin/DRUV.exe" "${args[@]}"
