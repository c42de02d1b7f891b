#!/usr/bin/env bash
# Starts or stops the Firebird server that the server-mode tests connect to: loopback only,
# its own port, and only the process this script started is ever stopped.
#   firebird-teste.sh iniciar PASTA_ESTADO   |   firebird-teste.sh parar PASTA_ESTADO
set -euo pipefail
acao=${1:?iniciar ou parar}
estado=${2:?pasta de estado}
porta=${TCERS_PORTA_TESTE:-3051}
usuario=${TCERS_USUARIO_BANCO:-KOVAUSR8}
senha=${TCERS_SENHA_BANCO:-tuqa}
seguranca=/var/lib/firebird/3.0/system/security3.fdb
mkdir -p "$estado"

case "$acao" in
iniciar)
  if [ -f "$estado/firebird.pid" ] && kill -0 "$(cat "$estado/firebird.pid")" 2>/dev/null; then
    exit 0
  fi
  # The configured user in the server's security database (embedded access, no server yet).
  senha_sql=${senha//\'/\'\'}
  echo "CREATE OR ALTER USER $usuario PASSWORD '$senha_sql' USING PLUGIN Srp; COMMIT;" |
    isql-fb -q -b -user SYSDBA "$seguranca"
  /usr/sbin/firebird -p "$porta" >"$estado/firebird.log" 2>&1 &
  echo $! >"$estado/firebird.pid"
  for _ in $(seq 1 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      echo "Servidor Firebird de teste em 127.0.0.1/$porta (pid $(cat "$estado/firebird.pid"))"
      exit 0
    fi
    sleep 0.2
  done
  echo "O servidor Firebird de teste não respondeu na porta $porta" >&2
  cat "$estado/firebird.log" >&2 || true
  exit 1
  ;;
parar)
  if [ -f "$estado/firebird.pid" ]; then
    pid=$(cat "$estado/firebird.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$estado/firebird.pid"
  fi
  ;;
*)
  echo "uso: $0 iniciar|parar PASTA_ESTADO" >&2
  exit 2
  ;;
esac
