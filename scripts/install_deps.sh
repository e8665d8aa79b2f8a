#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
# mdbtools-dev: libmdb, with which the helper quorbel-mdb-copy reads a supplier's Access bill file.
# libharfbuzz-dev, libfontconfig-dev and the fonts: the PDF writer shapes text and embeds
# subsets of installed fonts (a fixed-pitch face; Noto for the Indian scripts and the rest).
# poppler-utils: the tests read back the text of the PDFs written.
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev
      libsqlite3-dev mdbtools-dev libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev xvfb xauth
      libharfbuzz-dev libfontconfig-dev fonts-dejavu-core fonts-noto-core poppler-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
