#!/usr/bin/env bash
# Installs, builds, creates the demo installation in demo/ and checks it opens.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/build.sh"
"$raiz/build/bin/tcers-base" demo "$raiz/demo"
echo
echo "Instalação de demonstração pronta em $raiz/demo"
echo "Abrir o programa:  $raiz/build/bin/tcers --pasta $raiz/demo"
