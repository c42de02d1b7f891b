#!/usr/bin/env bash
# Writes the demo's previous year: the SIAPC files of December 2017 (entity 1) from the
# installation's 2017 database into PASTA/ARQ2017/PAD, the folder the 2018 run reads as last
# year's. Their own last year is PASTA/ARQ2016/PAD (empty budget tables: the municipality began
# with this program in 2017), so the files rebuilt from 2016 (BREC_ANT, REC_ANT, BRUB_ANT,
# BVER_ANT) and the journal files are left out.
#   scripts/exercicio-anterior.sh BIN PASTA     (BIN: the folder of tcers-gerar)
set -euo pipefail
bin=$1
pasta=$(cd "$2" && pwd)
destino="$pasta/ARQ2017/PAD"
registro="$pasta/ARQ2017/geracao.log"
mkdir -p "$destino"
arquivos=EMPENHO,LIQUIDAC,PAGAMENT,BAL_REC,RECEITA,BAL_DESP,BAL_VER,BVER_ENC,RD_EXTRA,DECRETO
arquivos+=,ORGAO,UNIORCAM,FUNCAO,SUBFUNC,PROGRAMA,PROJATIV,RUBRICA,RECURSO,CREDOR,CTA_DISP,CTA_OPER
set +e
"$bin/tcers-gerar" pad --pasta "$pasta" --exercicio 2017 --bimestre 6 --entidade 1 \
  --saida "$destino" --anterior "$pasta/ARQ2016/PAD" --arquivos "$arquivos" >"$registro" 2>&1
rc=$?
set -e
# 1: written, with data problems in the error list (the demo has some on purpose).
if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
  cat "$registro" >&2
  echo "A geração de 2017 falhou (código $rc)." >&2
  exit "$rc"
fi
echo "Exercício anterior: SIAPC do 6º bimestre de 2017 (entidade 1) gerado do banco"
echo "  $pasta/ARQ2017/KOVA2017.FDB em $destino ($(ls "$destino" | wc -l) arquivos; relatório em $registro):"
echo "  $(ls "$destino" | tr '\n' ' ')"
