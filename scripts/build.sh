#!/usr/bin/env bash
# Installs what is missing and builds into build/: the given targets, or everything.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/install-deps.sh"
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
alvos=()
for alvo in "$@"; do alvos+=(--target "$alvo"); done
cmake --build "$raiz/build" -j"$(nproc)" "${alvos[@]}"
