#!/bin/sh
# Sets everything up on a fresh machine, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
build_dir="${OVELA_BUILD_DIR:-build}"
ctest --test-dir "$build_dir" --output-on-failure -j "${OVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# The headless runner survives a restart on the same data directory.
./scripts/sim-restart-check.sh "$build_dir/app/ovela-sim"
