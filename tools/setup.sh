#!/usr/bin/env bash
# Installs, only when missing, every Debian package that building, running and testing Korvane needs,
# and the pinned npm test oracles under tests/oracle.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libgl-dev
  libqscintilla2-qt6-dev nlohmann-json3-dev
  fonts-material-design-icons-iconfont fonttools
  xvfb xauth xdotool imagemagick x11-utils fonts-noto-color-emoji libxcb1-dev
  desktop-file-utils appstream libfontconfig-dev
  nodejs npm curl jq openssl sqlite3
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The machine's own Node.js may come from outside Debian; accept it when node and npm already run.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ "${KORVANE_WITH_ORACLES:-0}" == 1 && -f "$here/tests/oracle/package.json" ]]; then
  if [[ ! -d "$here/tests/oracle/node_modules" ]]; then
    (cd "$here/tests/oracle" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
