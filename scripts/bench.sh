#!/usr/bin/env bash
# Measures the SIAPC writers on a large municipality: each file's time against the bare
# fetch of its main query. Not a test: it prints figures. Usage: scripts/bench.sh [FATOR]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
fator=${1:-100}
"$raiz/scripts/build.sh" tcers-base tcers-gerar
pasta="$raiz/build/bench"
rm -rf "$pasta"
"$raiz/build/bin/tcers-base" grande "$pasta" "$fator"
mkdir -p "$pasta/saida"
"$raiz/build/bin/tcers-gerar" pad --pasta "$pasta" --bimestre 6 --entidade 1 --saida "$pasta/saida" \
  --anterior "$pasta/ARQ2017/PAD" --medir 2>/dev/null || true
