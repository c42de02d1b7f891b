#!/usr/bin/env bash
# Installs what is missing and builds into build/: the given targets, or everything.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/install-deps.sh"
# Ninja keeps both cores busy to the end; a build folder configured earlier with another
# generator is configured anew (its objects are rebuilt).
cache="$raiz/build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache"; then
  rm -rf "$cache" "$raiz/build/CMakeFiles"
fi
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
alvos=()
for alvo in "$@"; do alvos+=(--target "$alvo"); done
cmake --build "$raiz/build" -j"$(nproc)" "${alvos[@]}"
