#!/bin/sh
# Sets everything up on a fresh machine, builds, and runs every test.
#   --sanitize  the same in ./build-sanitize, built and run under
#               AddressSanitizer (with its leak check) and
#               UndefinedBehaviorSanitizer
set -eu
cd "$(dirname "$0")/.."

sanitize=false
case "${1:-}" in
    "") ;;
    --sanitize) sanitize=true ;;
    *)
        echo "usage: $0 [--sanitize]" >&2
        exit 2
        ;;
esac

./scripts/install-deps.sh
if $sanitize; then
    build_dir=build-sanitize
    # Exported before the build too: test discovery runs every test program.
    # A report makes the program fail (the build does not let UBSan recover).
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize/lsan.supp"
    export LSAN_OPTIONS
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # build.sh builds optimised: the routines' symmetric transfer is a tail
    # call only at -O2, and a chain of them overflows the stack without it.
    # The benchmarks are not run here, so they are not built.
    OVELA_BUILD_DIR="$build_dir" ./scripts/build.sh -DOVELA_SANITIZE=address,undefined \
        -DOVELA_BUILD_BENCH=OFF
else
    build_dir="${OVELA_BUILD_DIR:-build}"
    ./scripts/build.sh
fi
ctest --test-dir "$build_dir" --output-on-failure -j "${OVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# The headless runner survives a restart on the same data directory.
./scripts/sim-restart-check.sh "$build_dir/app/ovela-sim"
