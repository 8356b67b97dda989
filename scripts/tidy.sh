#!/bin/sh
# Runs clang-tidy's bug-prone and performance checks (.clang-tidy) over every
# source file of ours, on the compile commands of a build tree of its own:
# configured without precompiled headers, since clang cannot read g++'s.
# Usage: scripts/tidy.sh [build-dir]   (default: ./build-tidy; nothing is compiled)
set -eu
cd "$(dirname "$0")/.."
build_dir="${1:-build-tidy}"
jobs="${OVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVELA_PCH=OFF >/dev/null
root="$(pwd)"
# Every translation unit of ours; the layering check's fixture is not code.
run-clang-tidy -p "$build_dir" -j "$jobs" -quiet \
    "^$root/(app|bench|content|engine|frontend|hud|management|management_ui|mission|online|platform|progress|ship|tests)/(?!layers/fixture)"
