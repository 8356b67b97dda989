#!/bin/sh
# Installs every Debian package the project needs to build, test and play.
# Safe to run again: packages already present are skipped.
set -eu

PACKAGES="
g++ cmake pkg-config make
libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libgl-dev libgl1-mesa-dri
libstb-dev libglm-dev fonts-dejavu-core
libbullet-dev librecast-dev
nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libicu-dev
libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
clang-format clang-tidy
xvfb xauth
desktop-file-utils appstream
"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    echo "install-deps: every package is present"
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    run_as_root=""
elif command -v sudo >/dev/null 2>&1; then
    run_as_root="sudo"
else
    echo "install-deps: missing packages:$missing" >&2
    echo "install-deps: run this script as root or install sudo" >&2
    exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$run_as_root apt-get update
# shellcheck disable=SC2086 # the list is meant to split into words
$run_as_root apt-get install -y --no-install-recommends $missing
