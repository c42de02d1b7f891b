#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/build.sh"
cd "$raiz/build"
ctest --output-on-failure -j"$(nproc)" "$@"
