#!/usr/bin/env bash
# Measures the SIAPC writers on a large municipality. Not a test: it prints figures.
#   scripts/bench.sh [FATOR] [RODADAS]
#   scripts/bench.sh totais [FATOR] [RODADAS]   (only the whole runs against bare reads)
#   scripts/bench.sh visualizador        (only the file viewer's figures, at the end below)
# For each writer with data, its bare fetch (tcers-gerar buscar: every column of every row of
# its main query, nothing formatted) and the writer itself run alternately, each in a fresh
# process, RODADAS times with the order rotated; the table gives min and median of each and
# the ratio of the minimums, and the peak memory of a whole run. The table is also written to
# build/bench/resultado.csv. The database is rebuilt only when FATOR changes.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)

# The file viewer on a PAD file of 500,000 lines: the demo's EMPENHO with its records repeated
# (header kept, trailer recounted), opened in the viewer's model by "tcers-gerar ver --medir":
# the index and the first screen (ABERTURA), then the totals pass (TOTAIS), RODADAS times.
visualizador() {
  local bin="$raiz/build/bin" vis="$raiz/build/bench/visualizador" rodadas=${1:-5}
  mkdir -p "$vis"
  if [ ! -f "$vis/EMPENHO.txt" ]; then
    rm -rf "$vis/demo" "$vis/saida"
    "$bin/tcers-base" demo "$vis/demo" >/dev/null
    mkdir -p "$vis/saida" "$vis/demo/ARQ2017/PAD"
    "$bin/tcers-gerar" pad --pasta "$vis/demo" --bimestre 6 --entidade 1 --saida "$vis/saida" \
      --anterior "$vis/demo/ARQ2017/PAD" --arquivos EMPENHO >/dev/null 2>&1 || true
    local origem
    origem=$(find "$vis/saida" -maxdepth 1 -iname EMPENHO.txt | head -1)
    [ -n "$origem" ] || { echo "A demonstração não gerou o EMPENHO." >&2; return 1; }
    # 1 header + 499,998 records + 1 trailer without a line end.
    tr -d '\r' <"$origem" | awk -v alvo=499998 '
      NR == 1 { cab = $0; next }
      /^FINALIZADOR/ { next }
      { r[++n] = $0 }
      END { printf "%s\r\n", cab; for (i = 0; i < alvo; i++) printf "%s\r\n", r[i % n + 1]
            printf "FINALIZADOR%010d", alvo }' >"$vis/EMPENHO.txt.tmp"
    mv "$vis/EMPENHO.txt.tmp" "$vis/EMPENHO.txt"
  fi
  local linhas aberturas=() totais=() saida
  linhas=$(($(wc -l <"$vis/EMPENHO.txt") + 1))
  for ((r = 0; r < rodadas; r++)); do
    saida=$("$bin/tcers-gerar" ver "$vis/EMPENHO.txt" --medir)
    aberturas+=("$(awk '$1 == "ABERTURA" {print $2}' <<<"$saida")")
    totais+=("$(awk '$1 == "TOTAIS" {print $2}' <<<"$saida")")
  done
  local amin amed tmin tmed
  read -r amin amed < <(printf '%s\n' "${aberturas[@]}" | sort -g | awk '{v[NR] = $1} END {print v[1], v[int((NR + 1) / 2)]}')
  read -r tmin tmed < <(printf '%s\n' "${totais[@]}" | sort -g | awk '{v[NR] = $1} END {print v[1], v[int((NR + 1) / 2)]}')
  printf '\nVisualizador: EMPENHO de %s linhas (%s MB), %s rodadas\n' "$linhas" \
    "$(($(stat -c %s "$vis/EMPENHO.txt") / 1048576))" "$rodadas"
  printf '  abrir (índice e primeira tela): min %s ms, mediana %s ms\n' "$amin" "$amed"
  printf '  até os totais:                  min %s ms, mediana %s ms\n' "$tmin" "$tmed"
}
if [ "${1:-}" = visualizador ]; then
  "$raiz/scripts/build.sh" tcers-base tcers-gerar >/dev/null
  visualizador "${2:-5}"
  exit
fi
so_totais=0
if [ "${1:-}" = totais ]; then
  so_totais=1
  shift
fi

fator=${1:-100}
rodadas=${2:-5}
"$raiz/scripts/build.sh" tcers-base tcers-gerar >/dev/null
bin="$raiz/build/bin"
bench="$raiz/build/bench"
pasta="$bench/base"
consultas="$bench/consultas"
saida="$bench/saida"
mkdir -p "$bench"
# The database is rebuilt when the factor or what builds it (schema, demo rows, the previous
# year's files) changed.
assinatura="$fator $(cat "$raiz"/data/schema/*.sql "$raiz"/data/demo/*.sql "$raiz"/ferramentas/CriacaoBanco.cpp \
  "$raiz"/scripts/exercicio-anterior.sh | sha1sum | cut -c1-40)"
if [ "$(cat "$pasta/.fator" 2>/dev/null)" != "$assinatura" ]; then
  rm -rf "$pasta"
  echo "Criando o município grande (FATOR $fator) em $pasta" >&2
  inicio=$(date +%s)
  "$bin/tcers-base" grande "$pasta" "$fator" >/dev/null
  # Last December's files, as the demo makes them (2017 is not enlarged: only 2018 is measured).
  "$raiz/scripts/exercicio-anterior.sh" "$bin" "$pasta" >/dev/null
  echo "  $(($(date +%s) - inicio)) s" >&2
  echo "$assinatura" >"$pasta/.fator"
fi
rm -rf "$consultas" "$saida"
mkdir -p "$consultas" "$saida"

gerar() { # gerar [--arquivos X] ...: one generation of entity 1, sixth bimonth, with --medir
  "$bin/tcers-gerar" pad --pasta "$pasta" --bimestre 6 --entidade 1 --saida "$saida" \
    --anterior "$pasta/ARQ2017/PAD" --medir "$@" 2>/dev/null || true
}
estatisticas() { # min and median of the numbers on stdin
  sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m}'
}
agora_ms() { echo $(($(date +%s%N) / 1000000)); }

# The whole runs against bare reads, RODADAS interleaved rounds:
# - the SIAPC run of every file (wall time of the process: start, pre-run checks, writers,
#   end-of-run checks) against a bare scan of the big tables it reads (a COUNT(*) of each);
# - the LicitaCon run (nothing marked as sent) against the sum of the bare fetches of its
#   writers' main queries.
# Each also reports its peak memory and the longest pause of its sink (--medir).
totais() {
  local tabelas=(CONDIA_TCE DESPES DESSUB RATEIO_PAGAMENTO RECEIT DESALD) t r
  local lic="$bench/licitacon" licsql="$bench/consultas-licitacon"
  mkdir -p "$bench/varredura"
  for t in "${tabelas[@]}"; do echo "SELECT COUNT(*) FROM $t" >"$bench/varredura/$t.sql"; done
  local varreduras=() siapcs=() lics=() buscaslic=() saida_pad saida_lic inicio soma
  local pausa_pad=0 pausa_lic=0 memoria_pad=0 memoria_lic=0
  licitacon_run() {
    rm -rf "$lic" "$licsql"; mkdir -p "$lic" "$licsql"
    "$bin/tcers-gerar" licitacon --pasta "$pasta" --entidade 1 --fim 31/12/2018 --saida "$lic" --sem-marcar \
      --medir --consultas "$licsql" 2>/dev/null || true
  }
  maior() { awk -v a="$1" -v b="$2" 'BEGIN {print (a > b ? a : b)}'; }
  for ((r = 0; r < rodadas; r++)); do
    local ordem=(varredura siapc licitacon buscalic)
    ((r % 2)) && ordem=(buscalic licitacon siapc varredura)
    for passo in "${ordem[@]}"; do
      case $passo in
      varredura)
        soma=0
        for t in "${tabelas[@]}"; do
          soma=$(awk -v s="$soma" -v v="$("$bin/tcers-gerar" buscar --pasta "$pasta" --sql "$bench/varredura/$t.sql" \
            2>/dev/null | awk '$1 == "BUSCA" {print $3}')" 'BEGIN {print s + v}')
        done
        varreduras+=("$soma") ;;
      siapc)
        inicio=$(agora_ms)
        saida_pad=$(gerar --arquivos todos)
        siapcs+=("$(($(agora_ms) - inicio))")
        pausa_pad=$(maior "$pausa_pad" "$(awk '$1 == "PAUSA_MAXIMA" {print $2}' <<<"$saida_pad")")
        memoria_pad=$(maior "$memoria_pad" "$(awk '$1 == "MEMORIA" {print $2}' <<<"$saida_pad")") ;;
      licitacon)
        inicio=$(agora_ms)
        saida_lic=$(licitacon_run)
        lics+=("$(($(agora_ms) - inicio))")
        pausa_lic=$(maior "$pausa_lic" "$(awk '$1 == "PAUSA_MAXIMA" {print $2}' <<<"$saida_lic")")
        memoria_lic=$(maior "$memoria_lic" "$(awk '$1 == "MEMORIA" {print $2}' <<<"$saida_lic")") ;;
      buscalic)
        [ -n "$(ls "$licsql" 2>/dev/null)" ] || licitacon_run >/dev/null
        soma=0
        for t in "$licsql"/*.sql; do
          soma=$(awk -v s="$soma" -v v="$("$bin/tcers-gerar" buscar --pasta "$pasta" --sql "$t" 2>/dev/null \
            | awk '$1 == "BUSCA" {print $3}')" 'BEGIN {print s + v}')
        done
        buscaslic+=("$soma") ;;
      esac
    done
  done
  local vmin vmed smin smed lmin lmed bmin bmed
  read -r vmin vmed < <(printf '%s\n' "${varreduras[@]}" | estatisticas)
  read -r smin smed < <(printf '%s\n' "${siapcs[@]}" | estatisticas)
  read -r lmin lmed < <(printf '%s\n' "${lics[@]}" | estatisticas)
  read -r bmin bmed < <(printf '%s\n' "${buscaslic[@]}" | estatisticas)
  printf '\nFATOR %s, %s rodadas intercaladas (ms: mínimo, mediana)\n' "$fator" "$rodadas"
  printf '  SIAPC completo: %s, %s; varredura das tabelas: %.1f, %.1f; razão %s\n' "$smin" "$smed" "$vmin" "$vmed" \
    "$(awk -v a="$smin" -v b="$vmin" 'BEGIN {printf "%.1f", (b > 0 ? a / b : 0)}')"
  printf '    memória máxima %s MB, maior pausa %s ms\n' "$((memoria_pad / 1024))" "$pausa_pad"
  printf '  LicitaCon completo: %s, %s; buscas das suas consultas: %.1f, %.1f; razão %s\n' "$lmin" "$lmed" "$bmin" \
    "$bmed" "$(awk -v a="$lmin" -v b="$bmin" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')"
  printf '    memória máxima %s MB, maior pausa %s ms\n' "$((memoria_lic / 1024))" "$pausa_lic"
  {
    echo "siapc_min_ms,$smin"; echo "varredura_min_ms,$vmin"
    echo "licitacon_min_ms,$lmin"; echo "buscas_licitacon_min_ms,$bmin"
    echo "siapc_memoria_kb,$memoria_pad"; echo "siapc_pausa_ms,$pausa_pad"
    echo "licitacon_memoria_kb,$memoria_lic"; echo "licitacon_pausa_ms,$pausa_lic"
  } >"$bench/totais.csv"
}
if ((so_totais)); then
  totais
  exit
fi

# A whole run: the writers, their rows and queries, and the peak memory.
# Every file, the journal too (its register and read-me run with it and are not timed apart).
completa=$(gerar --arquivos todos --consultas "$consultas")
memoria=$(awk '$1 == "MEMORIA" {print $2}' <<<"$completa")
pausa=$(awk '$1 == "PAUSA_MAXIMA" {print $2}' <<<"$completa")
mapfile -t escritores < <(awk '$1 == "MEDICAO" && $3 > 0 && $2 != "CADASTRO" && $2 != "LEIAME" {print $2}' <<<"$completa")
if [ "${#escritores[@]}" -eq 0 ]; then
  echo "A geração completa não mediu nenhum gerador:" >&2
  gerar >&2
  exit 1
fi

tempo_escritor() { gerar --arquivos "$1" | awk -v a="$1" '$1 == "MEDICAO" && $2 == a {print $4}'; }
tempo_busca() { "$bin/tcers-gerar" buscar --pasta "$pasta" --sql "$consultas/$1.sql" 2>/dev/null | awk '$1 == "BUSCA" {print $3}'; }

csv="$bench/resultado.csv"
echo "arquivo,linhas,busca_min_ms,busca_mediana_ms,gerador_min_ms,gerador_mediana_ms,razao_min" >"$csv"
printf '\nFATOR %s, %s rodadas (processos novos, ordem alternada)\n' "$fator" "$rodadas"
printf '%-10s %8s %11s %11s %11s %11s %7s\n' Arquivo Linhas "Busca min" "Busca med" "Gerad min" "Gerad med" Razao
for e in "${escritores[@]}"; do
  [ -f "$consultas/$e.sql" ] || continue
  linhas=$(awk -v a="$e" '$1 == "MEDICAO" && $2 == a {print $3}' <<<"$completa")
  buscas=() geradores=()
  for ((r = 0; r < rodadas; r++)); do
    if ((r % 2 == 0)); then
      buscas+=("$(tempo_busca "$e")"); geradores+=("$(tempo_escritor "$e")")
    else
      geradores+=("$(tempo_escritor "$e")"); buscas+=("$(tempo_busca "$e")")
    fi
  done
  read -r bmin bmed < <(printf '%s\n' "${buscas[@]}" | estatisticas)
  read -r gmin gmed < <(printf '%s\n' "${geradores[@]}" | estatisticas)
  razao=$(awk -v g="$gmin" -v b="$bmin" 'BEGIN {printf "%.2f", (b > 0 ? g / b : 0)}')
  printf '%-10s %8s %11.1f %11.1f %11.1f %11.1f %7s\n' "$e" "$linhas" "$bmin" "$bmed" "$gmin" "$gmed" "$razao"
  echo "$e,$linhas,$bmin,$bmed,$gmin,$gmed,$razao" >>"$csv"
done
# The checks at the end of the whole run, against the writers' time.
conferencia=$(awk '$1 == "MEDICAO" && $2 == "CONFERENCIA" {print $4}' <<<"$completa")
geracao=$(awk '$1 == "MEDICAO" && $2 != "CONFERENCIA" {s += $4} END {printf "%.1f", s}' <<<"$completa")
printf '\nConferência dos arquivos ao fim da geração completa: %s ms (geradores: %s ms, razão %s)\n' \
  "$conferencia" "$geracao" "$(awk -v c="$conferencia" -v g="$geracao" 'BEGIN {printf "%.3f", (g > 0 ? c / g : 0)}')"
echo "conferencia_ms,$conferencia" >>"$csv"
echo "geradores_ms,$geracao" >>"$csv"
# The same checks as a command on the folder the whole run wrote (every rule, CONF_16 included).
inicio=$(agora_ms)
"$bin/tcers-gerar" conferir "$saida" >/dev/null 2>&1 || true
conferir=$(($(agora_ms) - inicio))
printf 'tcers-gerar conferir na pasta gerada: %s ms (razão sobre os geradores %s)\n' "$conferir" \
  "$(awk -v c="$conferir" -v g="$geracao" 'BEGIN {printf "%.3f", (g > 0 ? c / g : 0)}')"
echo "conferir_ms,$conferir" >>"$csv"
printf '\nMemória máxima da geração completa: %s MB\n' "$((memoria / 1024))"
printf 'Maior intervalo sem a janela poder se atualizar: %s ms\n' "$pausa"
echo "memoria_kb,$memoria" >>"$csv"
echo "pausa_maxima_ms,$pausa" >>"$csv"
echo "Tabela gravada em $csv"

totais
visualizador "$rodadas"
