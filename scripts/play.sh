#!/bin/sh
# Sets everything up on a fresh machine, builds, and plays in a window.
# Flags go to the game: ./scripts/play.sh --fullscreen, --size 1600x900, --language Spanish ...
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
build_dir="${OVELA_BUILD_DIR:-build}"
exec "$build_dir/app/ovela" "$@"
