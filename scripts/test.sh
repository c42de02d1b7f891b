#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/build.sh"
cd "$raiz/build"
# Most tests wait on the database, its locks or a child program rather than on a core: two
# per core finish sooner than one.
ctest --output-on-failure -j"$(( $(nproc) * 2 ))" "$@"
