#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program directory office/ on
# first run, and starts Quorbel there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
top=$(pwd)
mkdir -p office
cd office
exec "$top/${BUILD_DIR:-build}/src/app/quorbel"
