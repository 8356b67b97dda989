#!/bin/sh
# Configures and builds the project in ./build (or $OVELA_BUILD_DIR). Any
# arguments are added to the configure line (-DOVELA_SANITIZE=address, say).
set -eu
cd "$(dirname "$0")/.."
build_dir="${OVELA_BUILD_DIR:-build}"
jobs="${OVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVELA_WERROR=ON "$@"
cmake --build "$build_dir" -j "$jobs"
