#!/bin/sh
# Runs clang-tidy's bug-prone and performance checks (.clang-tidy) over every
# source file of ours, on the compile commands of a configured build.
# Usage: scripts/tidy.sh [build-dir]   (default: ./build, configured if missing)
set -eu
cd "$(dirname "$0")/.."
build_dir="${1:-${OVELA_BUILD_DIR:-build}}"
jobs="${OVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ ! -f "$build_dir/compile_commands.json" ]; then
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
root="$(pwd)"
# Every translation unit of ours; the layering check's fixture is not code.
run-clang-tidy -p "$build_dir" -j "$jobs" -quiet \
    "^$root/(app|bench|content|engine|frontend|hud|management|management_ui|mission|online|platform|progress|ship|tests)/(?!layers/fixture)"
