#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent: does nothing when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake make ninja-build pkg-config
  qt6-base-dev libqt6sql6-ibase
  # The summary's chart; Debian's package leaves out the OpenGL modules its CMake files ask for.
  qt6-charts-dev libqt6opengl6-dev
  qt6-translations-l10n
  libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird-dev
  libsimpleini-dev
  libzip-dev
  fonts-dejavu-core
  poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando pacotes: ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The server package asks for a SYSDBA password and starts a service; neither is wanted here.
echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
# The package starts its server; the project starts its own when a test needs one.
if command -v systemctl >/dev/null 2>&1; then $SUDO systemctl stop firebird3.0 2>/dev/null || true; fi
$SUDO pkill -x firebird 2>/dev/null || true
$SUDO pkill -x fbguard 2>/dev/null || true
exit 0
