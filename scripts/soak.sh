#!/bin/sh
# The reliability harnesses at large counts (ctest runs them small):
# 1,000 kills of scripted play, 10,000 damaged saves (three in four with their
# last good copies beside them, so both the restore and the refusal run), and a
# kill at each write of the booking and the return for 20 missions the bot
# plays and one lost idle, by default.
# Usage: scripts/soak.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
build_dir="${1:-${OVELA_BUILD_DIR:-build}}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The games it starts keep their logs, settings and any save without a
# --data-dir in a scratch folder, never in the developer's own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/ovela-soak-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config" \
    OVELA_DATA_DIR="$scratch/data"
OVELA_KILLS="${OVELA_KILLS:-1000}" OVELA_DAMAGE_VARIANTS="${OVELA_DAMAGE_VARIANTS:-10000}" \
    OVELA_BOOKING_SEEDS="${OVELA_BOOKING_SEEDS:-20}" \
    "$build_dir/tests/reliability_tests"
