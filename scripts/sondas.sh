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
  "$raiz/scripts/exercicio-anterior.sh" "$bin" "$1" >/dev/null 2>&1 || return 1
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
# The same in the background; PID is the program itself, so that signals reach it. It is the
# test build of tcers-gerar, which waits where TCERS_PAUSA_REPARO, _ARQUIVO or _NUMERACAO ask.
inicia_gera() {
  local pasta=$1 saida=$2
  shift 2
  mkdir -p "$saida"
  "$bin/tcers-gerar-teste" pad --pasta "$pasta" --bimestre 6 --saida "$saida" --anterior "$pasta/ARQ2017/PAD" "$@" &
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

# ---- files ---------------------------------------------------------------------------------

# A demo installation with its generation's files already in saida/ (the previous good files).
instala_com_saida() {
  instala "$1" || return 1
  gera "$1" "$1/saida" --entidade 1 >/dev/null 2>&1
  return 0
}
md5() { md5sum "$1" 2>/dev/null | cut -c1-32; }

sonda_sigterm_mantem_anterior() {
  local p=$trabalho/anterior
  instala_com_saida "$p" || return
  local antes t0 codigo
  antes=$(md5 "$p/saida/EMPENHO.txt")
  TCERS_PAUSA_ARQUIVO=400 inicia_gera "$p" "$p/saida" --entidade 1 --arquivos EMPENHO >/dev/null 2>"$p/erros"
  espera_marca "$p/erros" "EMPENHO.txt ..." 1
  t0=$(ms)
  kill -TERM "$PID"
  wait "$PID"
  codigo=$?
  local estado="anterior intacto"
  [ "$(md5 "$p/saida/EMPENHO.txt")" = "$antes" ] || estado="ANTERIOR PERDIDO"
  echo "código $codigo em $(($(ms) - t0)) ms, EMPENHO.txt $estado, temporários: $(temporarios "$p/saida")"
}

sonda_disco_cheio() {
  local p=$trabalho/cheio
  instala "$p" || return
  # A small file system of its own for the output folder; the database stays where it is.
  mkdir -p "$p/saida"
  mount -t tmpfs -o size=128k tmpfs "$p/saida" 2>/dev/null || { echo "não testado: sem permissão para montar um tmpfs"; return; }
  gera "$p" "$p/saida" --entidade 1 --arquivos CREDOR >/dev/null 2>&1
  local antes codigo
  antes=$(md5 "$p/saida/CREDOR.TXT")
  head -c 100000 /dev/zero >"$p/saida/enche" 2>/dev/null
  gera "$p" "$p/saida" --entidade 1 --arquivos EMPENHO,CREDOR >/dev/null 2>"$p/erros"
  codigo=$?
  local estado="CREDOR.TXT anterior intacto"
  [ "$(md5 "$p/saida/CREDOR.TXT")" = "$antes" ] || estado="CREDOR.TXT ANTERIOR PERDIDO"
  rm -f "$p/saida/enche"
  echo "código $codigo, $estado, temporários: $(($(temporarios "$p/saida"))): $(grep -m1 -o 'EMPENHO.txt: o disco está cheio' "$p/erros")"
  umount "$p/saida"
}

sonda_links() {
  local p=$trabalho/links
  instala "$p" || return
  mkdir -p "$p/saida"
  echo segredo >"$p/alvo1"
  echo segredo >"$p/alvo2"
  ln -s "$p/alvo1" "$p/saida/FUNCAO.TXT"
  ln -s "$p/alvo2" "$p/saida/SUBFUNC.TXT.parcial"
  gera "$p" "$p/saida" --entidade 1 --arquivos FUNCAO,SUBFUNC >/dev/null 2>"$p/erros"
  local codigo=$?
  local a1 a2
  a1=$(cat "$p/alvo1") a2=$(cat "$p/alvo2")
  echo "código $codigo; alvo do link final: $a1, alvo do link .parcial: $a2; $(grep -m1 -o 'link simbólico' "$p/erros")"
}

sonda_fifo_anterior() {
  local p=$trabalho/fifo
  instala "$p" || return
  rm -f "$p/ARQ2017/PAD/FUNCAO.TXT"
  mkfifo "$p/ARQ2017/PAD/FUNCAO.TXT"
  mkdir -p "$p/saida"
  local t0 codigo
  t0=$(ms)
  timeout 30 "$bin/tcers-gerar" pad --pasta "$p" --bimestre 6 --saida "$p/saida" --anterior "$p/ARQ2017/PAD" \
    --entidade 1 --arquivos FUNCAO >/dev/null 2>"$p/erros"
  codigo=$?
  echo "código $codigo em $(($(ms) - t0)) ms: $(grep -m1 -o 'Arquivo FUNCAO.TXT não encontrado[^!]*' "$p/erros")"
}

sonda_linhas_anteriores() {
  local p=$trabalho/linhas
  instala "$p" || return
  local f="$p/ARQ2017/PAD/FUNCAO.TXT"
  { head -n 2 "$f"; printf '201799CURTA\r\n\r\n'; printf '2017%s\r\n' "$(printf 'X%.0s' $(seq 1 200))"; tail -n 1 "$f"; } >"$f.novo"
  mv "$f.novo" "$f"
  mkdir -p "$p/saida"
  gera "$p" "$p/saida" --entidade 1 --arquivos FUNCAO >"$p/saida.txt" 2>/dev/null
  local codigo=$?
  echo "código $codigo, linhas de outro tamanho na lista de erros: $(grep -c 'PAD_02' "$p/saida.txt")"
}

sonda_quebra_em_nome() {
  local p=$trabalho/quebra
  instala "$p" || return
  sql "$p" "UPDATE TABFUNCAO SET NOME = 'ADMINIS' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'TRACAO' WHERE FUNCAO = (SELECT MIN(FUNCAO) FROM TABFUNCAO);" >/dev/null
  local esperadas
  esperadas=$(($(sql "$p" "SELECT COUNT(*) FROM TABFUNCAO;" | tr -dc '0-9') + 2 + $(grep -c '' "$p/ARQ2017/PAD/FUNCAO.TXT") - 2))
  gera "$p" "$p/saida" --entidade 1 --arquivos FUNCAO >/dev/null 2>&1
  echo "FUNCAO.TXT com $(grep -c '' "$p/saida/FUNCAO.TXT") linhas (esperadas $esperadas)"
}

sonda_valor_grande() {
  local p=$trabalho/valor
  instala "$p" || return
  sql "$p" "UPDATE DESPES SET VADEM = 9999999999999.99 WHERE PKEMP = (SELECT MIN(PKEMP) FROM DESPES WHERE VADEM > 0);" >/dev/null
  gera "$p" "$p/saida" --entidade 1 --arquivos EMPENHO >"$p/saida.txt" 2>/dev/null
  echo "código $?: $(grep -m1 -A0 'PAD_01' "$p/saida.txt" | cut -c1-90)"
}

sonda_unidade_sem_codigo() {
  local p=$trabalho/codtce
  instala "$p" || return
  sql "$p" "UPDATE TABUNIDADE SET CODTCE = NULL WHERE UNIDADE = (SELECT MIN(UNIDADE) FROM TABUNIDADE WHERE CODTCE <> '02');" >/dev/null
  gera "$p" "$p/saida" --entidade 1 --arquivos UNIORCAM,PAGAMENT >"$p/saida.txt" 2>/dev/null
  echo "código $?, unidades sem código na lista de erros: $(grep -c 'PAD_03' "$p/saida.txt")"
}

sonda_saida_igual_anterior() {
  local p=$trabalho/igual
  instala "$p" || return
  local antes
  antes=$(md5 "$p/ARQ2017/PAD/ORGAO.TXT")
  "$bin/tcers-gerar" pad --pasta "$p" --bimestre 6 --saida "$p/ARQ2017/PAD" --anterior "$p/ARQ2017/PAD" \
    --entidade 1 >/dev/null 2>"$p/erros"
  local codigo=$? estado="arquivos do ano anterior intactos"
  [ "$(md5 "$p/ARQ2017/PAD/ORGAO.TXT")" = "$antes" ] || estado="ORGAO.TXT DO ANO ANTERIOR ALTERADO"
  echo "código $codigo, $estado, $(grep -m1 -o 'não podem estar no mesmo diretório' "$p/erros")"
}

sonda_sem_pasta_anterior() {
  local p=$trabalho/sempasta
  instala "$p" || return
  mkdir -p "$p/saida"
  "$bin/tcers-gerar" pad --pasta "$p" --bimestre 6 --saida "$p/saida" --entidade 1 >/dev/null 2>"$p/erros"
  local codigo=$?
  echo "código $codigo, arquivos gravados: $(find "$p/saida" -type f | wc -l): $(grep -m1 -o 'Arquivo [A-Z]*.TXT não encontrado' "$p/erros")"
}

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
  "arquivo: SIGTERM mantém o arquivo anterior|sonda_sigterm_mantem_anterior"
  "arquivo: disco cheio|sonda_disco_cheio"
  "arquivo: links plantados na saída|sonda_links"
  "ano anterior: FIFO no lugar do arquivo|sonda_fifo_anterior"
  "ano anterior: linhas de outro tamanho|sonda_linhas_anteriores"
  "dados: quebra de linha num nome|sonda_quebra_em_nome"
  "dados: valor que não cabe no campo|sonda_valor_grande"
  "dados: unidade sem código do TCE|sonda_unidade_sem_codigo"
  "pastas: saída igual à do ano anterior|sonda_saida_igual_anterior"
  "pastas: sem a pasta do ano anterior|sonda_sem_pasta_anterior"
  "servidor: outra sessão segura uma entidade|sonda_servidor_registro_preso"
  "servidor: duas gerações ao mesmo tempo|sonda_servidor_duas_geracoes"
)
for caso in "${casos[@]}"; do
  printf '%-45s %s\n' "${caso%%|*}" "$("${caso##*|}" 2>&1 | tail -1)"
done
