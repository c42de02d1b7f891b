#!/usr/bin/env bash
# Installs, builds, creates the demo installation in demo/, writes its previous year's files
# from the 2017 database and runs a SIAPC generation of 2018 with every file.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/build.sh" tcers tcers-base tcers-gerar
"$raiz/build/bin/tcers-base" demo "$raiz/demo"
echo
"$raiz/scripts/exercicio-anterior.sh" "$raiz/build/bin" "$raiz/demo"
saida="$raiz/demo/saida/pad"
rm -rf "$saida"
mkdir -p "$saida"
echo
echo "Gerando o SIAPC do 6º bimestre de 2018 da prefeitura (entidade 1), todos os arquivos, em $saida"
set +e
"$raiz/build/bin/tcers-gerar" pad --pasta "$raiz/demo" --bimestre 6 --entidade 1 \
  --saida "$saida" --anterior "$raiz/demo/ARQ2017/PAD" --arquivos todos
rc=$?
set -e
# 1 means the files were written and the data has problems the error list shows: that is
# what the demo municipality is made to show.
if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
  echo "A geração falhou (código $rc)." >&2
  exit "$rc"
fi
echo
echo "Arquivos de 2018 gerados em $saida ($(ls "$saida" | wc -l)):"
echo "  $(ls "$saida" | tr '\n' ' ')"
echo "Arquivos de dezembro de 2017 (ano anterior) em $raiz/demo/ARQ2017/PAD ($(ls "$raiz/demo/ARQ2017/PAD" | wc -l))"
echo "Abrir o programa:  $raiz/build/bin/tcers --pasta $raiz/demo"
