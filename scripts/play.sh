#!/bin/sh
# Sets everything up on a fresh machine, builds, and plays.
# Until the game has its window, this runs the management map headless for a
# minute of game time on your own save and prints the state it reached.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
build_dir="${OVELA_BUILD_DIR:-build}"
exec "$build_dir/app/ovela-sim" --scene ManagmentPanel --frames 3600 --dt 0.0166667 "$@"
