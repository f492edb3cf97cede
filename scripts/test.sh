#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"

# Whatever happens, end the wineservers and the virtual display that Wine programs leave running
# (the build runs one too).
trap '[ -x "$build/stop-wine" ] && "$build/stop-wine"' EXIT

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"

# Make the Wine prefixes once before the tests start, so that no test waits for them.
"$build/wine-run" cmd /c exit 0
WINE_TEST_DISPLAY=1 "$build/wine-run" cmd /c exit 0

status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?
exit "$status"
