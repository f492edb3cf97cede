#!/usr/bin/env bash
# Trellimo.ocx exports exactly the four COM entry points, with the ordinals 1 to 4.
set -u
table=$(i686-w64-mingw32-objdump -p "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p')
expected='[   0] DllCanUnloadNow
[   1] DllGetClassObject
[   2] DllRegisterServer
[   3] DllUnregisterServer'
actual=$(grep '\[' <<<"$table" | grep -v Table | sed 's/^[[:space:]]*//')
base=$(i686-w64-mingw32-objdump -p "$1" | sed -n 's/^Ordinal Base[[:space:]]*//p')
if [ "$actual" != "$expected" ] || [ "$base" != 1 ]; then
  echo "unexpected exports (ordinal base $base):"
  echo "$actual"
  exit 1
fi
echo "exports and ordinals as expected"
