#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program directory office/ on
# first run, and starts Quorbel there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
top=$(pwd)
build="$top/${BUILD_DIR:-build}"
if [ ! -f office/Qorb.qdt ]; then
  echo "Laying out the program directory office/ (first run)."
  if [ -z "${QUORBEL_SUPER_PASSWORD:-}" ]; then
    echo "Choose the password of the super user SUPER."
  fi
  "$build/src/setup/quorbel-setup" office
  echo
  echo "To log in: choose or create a company, then user name SUPER with the password you gave."
  echo
fi
cd office
exec "$build/src/app/quorbel"
