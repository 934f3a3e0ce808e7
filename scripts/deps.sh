#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the console need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libsqlite3-dev
      postgresql odbc-postgresql unixodbc
      libgl-dev libxcb1-dev unixodbc-dev xvfb xauth ccache iproute2
      fonts-dejavu-core fonts-liberation2)
# The desktop of the window-system tests: without what they recommend (settings programs).
bare=(xdotool openbox wmctrl)
missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t need < <(missing "${pkgs[@]}")
mapfile -t needBare < <(missing "${bare[@]}")
if [ ${#need[@]} -gt 0 ] || [ ${#needBare[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${need[*]} ${needBare[*]}"
  $sudo_cmd apt-get update -qq
  if [ ${#need[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
  fi
  if [ ${#needBare[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${needBare[@]}"
  fi
fi
