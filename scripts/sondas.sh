#!/usr/bin/env bash
# Replays hostile cases against a demo installation and prints one line per case with what
# happened. Each case is a function sonda_*; the runner lists them in order.
#   scripts/sondas.sh [PASTA_BUILD]      (default: build)
# Cases that need a Firebird server start the test server on the loopback under the build
# lock, so they never meet a test run.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$raiz/build}" && pwd)
bin=$build/bin
trabalho=$(mktemp -d /tmp/tcers-sondas.XXXXXX)
trap 'rm -rf "$trabalho"' EXIT
senha=${TCERS_SENHA_BANCO:-tuqa}

# ---- helpers --------------------------------------------------------------------------

# A fresh demo installation in $1 with two entities to repair (no audit code, both locks).
instala() {
  rm -rf "$1"
  "$bin/tcers-base" demo "$1" >/dev/null 2>&1 || return 1
  sql "$1" "UPDATE TABEMPRESA SET CODAUDESP = NULL, TRAVADIARIO = '2018-10-31' WHERE EMPRESA IN (1, 3);" >/dev/null
}
banco() { echo "$1/ARQ2018/KOVA2018.FDB"; }
# Runs SQL on the installation's database (embedded, or through the server when $SERVIDOR is set).
sql() {
  local alvo
  alvo=$(banco "$1")
  [ -n "${SERVIDOR:-}" ] && alvo="$SERVIDOR:$alvo"
  printf '%s\nCOMMIT;\n' "$2" | isql-fb -q -user KOVAUSR8 -password "$senha" "$alvo" 2>&1
}
travas() { sql "$1" "SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA;" | tr -s ' \n' ' '; }
gera() { # gera PASTA SAIDA [args...]
  local pasta=$1 saida=$2
  shift 2
  mkdir -p "$saida"
  "$bin/tcers-gerar" pad --pasta "$pasta" --bimestre 6 --saida "$saida" --anterior "$pasta/ARQ2017/PAD" "$@"
}
# The same in the background; PID is tcers-gerar itself, so that signals reach it.
inicia_gera() {
  local pasta=$1 saida=$2
  shift 2
  mkdir -p "$saida"
  "$bin/tcers-gerar" pad --pasta "$pasta" --bimestre 6 --saida "$saida" --anterior "$pasta/ARQ2017/PAD" "$@" &
  PID=$!
}
# Waits until the file holds n lines equal to the marker (at most 30 s).
espera_marca() {
  local arquivo=$1 marca=$2 vezes=$3
  for _ in $(seq 1 600); do
    [ "$(grep -cxF "$marca" "$arquivo" 2>/dev/null)" -ge "$vezes" ] && return 0
    sleep 0.05
  done
  return 1
}
ms() { date +%s%3N; }
temporarios() { find "$1" -maxdepth 1 -type f ! -iname '*.txt' | wc -l; }
servidor_modo() { # rewrites Kova.ini of $1 for the server $2
  sed -i "s|^Servidor = .*|Servidor = $2\nSO_Servidor = LINUX|" "$1/Kova.ini"
}

# ---- lock dates ---------------------------------------------------------------------------

sonda_kill_no_reparo() {
  local p=$trabalho/kill
  instala "$p" || { echo "falha ao instalar"; return; }
  local antes resultado=""
  antes=$(travas "$p")
  for vez in 1 4; do
    TCERS_PAUSA_REPARO=300 inicia_gera "$p" "$p/saida" --entidade 1 2>"$p/erros" >/dev/null
    local pid=$PID
    espera_marca "$p/erros" "reparo: entidade destravada" "$vez"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    [ "$(travas "$p")" = "$antes" ] && resultado+="ok " || resultado+="ALTERADAS "
  done
  echo "SIGKILL após 1 e 4 entidades destravadas: travas $resultado"
}

sonda_kill_em_momentos() {
  local p=$trabalho/momentos intactas=0 total=0
  instala "$p" || { echo "falha ao instalar"; return; }
  local antes depois
  antes=$(travas "$p")
  for atraso in 0.05 0.08 0.11 0.14 0.17 0.20 0.25 0.30; do
    sql "$p" "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA IN (1, 3);" >/dev/null
    inicia_gera "$p" "$p/saida" --entidade 1 --arquivos CREDOR >/dev/null 2>&1
    local pid=$PID
    sleep "$atraso"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    total=$((total + 1))
    depois=$(travas "$p")
    [ "$depois" = "$antes" ] && intactas=$((intactas + 1))
  done
  echo "SIGKILL entre 50 e 300 ms do início: travas intactas em $intactas de $total"
}

# ---- signals ------------------------------------------------------------------------------

sinal_em() { # sinal_em SINAL MARCA VEZES PAUSA_REPARO PAUSA_ARQUIVO
  local p=$trabalho/sinal
  instala "$p" || { echo "falha ao instalar"; return; }
  local antes
  antes=$(travas "$p")
  TCERS_PAUSA_REPARO=$4 TCERS_PAUSA_ARQUIVO=$5 inicia_gera "$p" "$p/saida" --entidade 1 2>"$p/erros" >/dev/null
  local pid=$PID
  espera_marca "$p/erros" "$2" "$3"
  local t0
  t0=$(ms)
  kill -s "$1" "$pid"
  wait "$pid"
  local codigo=$? t=$(($(ms) - t0))
  # Before the repair's commit nothing changed; after it the locks are back and the codes fixed.
  local estado="travas intactas"
  [ "$(travas "$p")" = "$antes" ] || estado="TRAVAS ALTERADAS"
  grep -q "Operação Cancelada pelo Usuário!" "$p/erros" || estado+=", SEM MENSAGEM DE CANCELAMENTO"
  echo "$1: código $codigo em $t ms, $estado, temporários na saída: $(temporarios "$p/saida")"
}
sonda_sigterm_no_reparo() { sinal_em TERM "reparo: entidade destravada" 2 400 0; }
sonda_sigint_gravando() { sinal_em INT "PAGAMENT.txt ..." 1 0 300; }

# ---- connection ---------------------------------------------------------------------------

falha_conexao() { # prints the cause line and the time of a run on the installation $1
  local t0 codigo
  t0=$(ms)
  gera "$1" "$trabalho/saida-conexao" --entidade 1 >/dev/null 2>"$trabalho/erros-conexao"
  codigo=$?
  echo "código $codigo em $(($(ms) - t0)) ms;$(grep -m1 '^  Motivo:' "$trabalho/erros-conexao" | sed 's/^  Motivo://')"
}

sonda_banco_ausente() {
  local p=$trabalho/ausente
  instala "$p" || return
  rm -f "$(banco "$p")"
  falha_conexao "$p"
}

sonda_banco_em_uso() {
  local p=$trabalho/em-uso
  instala "$p" || return
  (echo "SELECT 1 FROM RDB\$DATABASE;"; sleep 3) | isql-fb -q -user KOVAUSR8 "$(banco "$p")" >/dev/null 2>&1 &
  sleep 1
  falha_conexao "$p"
  wait
}

sonda_servidor_mudo() {
  local p=$trabalho/mudo
  instala "$p" || return
  if ! command -v python3 >/dev/null; then echo "python3 ausente: não avaliado"; return; fi
  python3 -c 'import socket,time
s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(8); print(s.getsockname()[1], flush=True); time.sleep(60)' \
    >"$trabalho/porta" &
  local ouvinte=$!
  sleep 0.5
  servidor_modo "$p" "127.0.0.1/$(cat "$trabalho/porta")"
  falha_conexao "$p"
  kill "$ouvinte" 2>/dev/null
  wait "$ouvinte" 2>/dev/null
}

# ---- error messages -----------------------------------------------------------------------

sonda_versao_removida() {
  local p=$trabalho/versao
  instala "$p" || return
  sql "$p" "DROP TABLE VERSAO;" >/dev/null
  gera "$p" "$p/saida" --entidade 1 2>&1 >/dev/null | head -1 | cut -c1-90
}

# ---- server: other sessions ---------------------------------------------------------------

com_servidor() { # runs the function $1 with the test server started under the build lock
  flock /tmp/tcers-build.lock bash -c "
    set -u
    $(declare -f)
    $(declare -p raiz build bin trabalho senha)
    estado=\$trabalho/servidor
    \"\$raiz/scripts/firebird-teste.sh\" iniciar \"\$estado\" >/dev/null || { echo 'servidor de teste não iniciou'; exit 0; }
    SERVIDOR=127.0.0.1/3051 $1
    \"\$raiz/scripts/firebird-teste.sh\" parar \"\$estado\""
}

servidor_registro_preso() {
  local p=$trabalho/preso
  instala "$p" || return
  servidor_modo "$p" "$SERVIDOR"
  local antes
  antes=$(travas "$p")
  (echo "SET TRANSACTION WAIT; UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 3;"; sleep 12) |
    isql-fb -q -user KOVAUSR8 -password "$senha" "$SERVIDOR:$(banco "$p")" >/dev/null 2>&1 &
  sleep 1
  local t0 codigo
  t0=$(ms)
  gera "$p" "$p/saida" --entidade 1 >/dev/null 2>"$p/erros"
  codigo=$?
  local t=$(($(ms) - t0))
  wait
  local estado="travas intactas"
  [ "$(travas "$p")" = "$antes" ] || estado="TRAVAS ALTERADAS"
  echo "código $codigo em $t ms, $estado: $(grep -m1 -o 'Outro usuário ou sessão está alterando [^.]*' "$p/erros")"
}
sonda_servidor_registro_preso() { com_servidor servidor_registro_preso; }

servidor_duas_geracoes() {
  local p=$trabalho/duas completos=0
  instala "$p" || return
  servidor_modo "$p" "$SERVIDOR"
  for par in 1 2 3 4 5; do
    sql "$p" "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA IN (1, 3);" >/dev/null
    inicia_gera "$p" "$p/a" --entidade 1 --arquivos CREDOR,RECURSO >/dev/null 2>&1
    local a=$PID
    inicia_gera "$p" "$p/b" --entidade 3 --arquivos CREDOR,RECURSO >/dev/null 2>&1
    local b=$PID
    wait "$a" && wait "$b" && completos=$((completos + 1))
  done
  echo "pares em que as duas gerações terminaram: $completos de 5"
}
sonda_servidor_duas_geracoes() { com_servidor servidor_duas_geracoes; }

# ---- runner ---------------------------------------------------------------------------------

casos=(
  "trava: kill durante o reparo|sonda_kill_no_reparo"
  "trava: kill em vários momentos|sonda_kill_em_momentos"
  "sinal: SIGTERM durante o reparo|sonda_sigterm_no_reparo"
  "sinal: SIGINT durante a gravação|sonda_sigint_gravando"
  "conexão: arquivo do banco ausente|sonda_banco_ausente"
  "conexão: banco em uso por outro programa|sonda_banco_em_uso"
  "conexão: servidor que aceita e não responde|sonda_servidor_mudo"
  "mensagem: tabela VERSAO removida|sonda_versao_removida"
  "servidor: outra sessão segura uma entidade|sonda_servidor_registro_preso"
  "servidor: duas gerações ao mesmo tempo|sonda_servidor_duas_geracoes"
)
for caso in "${casos[@]}"; do
  printf '%-45s %s\n' "${caso%%|*}" "$("${caso##*|}" 2>&1 | tail -1)"
done
