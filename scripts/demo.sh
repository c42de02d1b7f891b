#!/usr/bin/env bash
# Installs, builds, creates the demo installation in demo/, writes its previous year's files
# from the 2017 database, runs a SIAPC generation of 2018 with every file and a LicitaCon
# generation up to the end of 2018 that marks nothing as sent (so it can be run again).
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
licitacon="$raiz/demo/saida/licitacon"
rm -rf "$licitacon"
mkdir -p "$licitacon"
echo
echo "Gerando o LicitaCon até 31/12/2018 da prefeitura (entidade 1), sem marcar nada como enviado, em $licitacon"
set +e
"$raiz/build/bin/tcers-gerar" licitacon --pasta "$raiz/demo" --fim 31/12/2018 --entidade 1 \
  --saida "$licitacon" --sem-marcar
rc=$?
set -e
if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
  echo "A geração do LicitaCon falhou (código $rc)." >&2
  exit "$rc"
fi
echo
echo "Arquivos do LicitaCon gerados em $licitacon ($(ls "$licitacon" | grep -c '\.txt$')):"
echo "  $(ls "$licitacon" | grep '\.txt$' | tr '\n' ' ')"
echo "Documentos exportados ($(ls "$licitacon" | grep -vc '\.txt$')):"
echo "  $(ls "$licitacon" | grep -v '\.txt$' | tr '\n' ' ')"
echo "Abrir o programa:  $raiz/build/bin/tcers --pasta $raiz/demo"
