#!/usr/bin/env bash
# Installs, builds, creates the demo installation in demo/ and runs a SIAPC generation on it.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/build.sh" tcers tcers-base tcers-gerar
"$raiz/build/bin/tcers-base" demo "$raiz/demo"
saida="$raiz/demo/saida/pad"
mkdir -p "$saida"
echo
echo "Gerando o SIAPC do 6º bimestre da prefeitura (entidade 1) em $saida"
set +e
"$raiz/build/bin/tcers-gerar" pad --pasta "$raiz/demo" --bimestre 6 --entidade 1 \
  --saida "$saida" --anterior "$raiz/demo/ARQ2017/PAD"
rc=$?
set -e
# 1 means the files were written and the data has problems the error list shows: that is
# what the demo municipality is made to show.
if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
  echo "A geração falhou (código $rc)." >&2
  exit "$rc"
fi
echo
echo "Arquivos gerados em $saida"
echo "Abrir o programa:  $raiz/build/bin/tcers --pasta $raiz/demo"
