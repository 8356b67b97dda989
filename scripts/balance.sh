#!/bin/sh
# The balance table of the five oceans: each played by the scripted player
# on SEEDS seeds (20 by default) with the upgrades the balance assumes for
# it, and once by nobody at the controls.
# Usage: scripts/balance.sh [build-dir]   (SEEDS=n, JOBS=n, OCEANS="1 2 ...")
set -eu
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/.."
case "${1:-}" in --one | "") build_dir="${OVELA_BUILD_DIR:-build}" ;; *) build_dir="$1" ;; esac
sim="$build_dir/app/ovela-sim"
seeds="${SEEDS:-20}"
jobs="${JOBS:-3}"
oceans="${OCEANS:-1 2 3 4 5}"

# One run: ocean, seed ("idle" for nobody at the controls), into the scratch
# folder. Each run keeps its own save, so runs can go side by side.
if [ "${1:-}" = --one ]; then
    ocean="$2" seed="$3" scratch="$4"
    if [ "$seed" = idle ]; then mode=--idle; s=1; else mode=--bot; s="$seed"; fi
    exec "$sim" --scene "Ocean $ocean" "$mode" --seed "$s" --assumed-upgrades \
        --set-int GameplayTutorial=1 --minutes 15 --clock 2026-03-01T12:00:00Z \
        --data-dir "$scratch/save-$ocean-$seed" >"$scratch/run-$ocean-$seed.json"
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/ovela-balance-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config" OVELA_BUILD_DIR="$build_dir"

for ocean in $oceans; do
    i=1
    while [ "$i" -le "$seeds" ]; do echo "$ocean $i"; i=$((i + 1)); done
    echo "$ocean idle"
done | xargs -P "$jobs" -L 1 sh -c '"$0" --one "$1" "$2" "'"$scratch"'"' "$self"

field() { sed -n "s/.*\"$1\": \"\{0,1\}\([^,\"}]*\).*/\1/p" "$2"; }

printf '%-8s %-10s %-12s %s\n' ocean "bot wins" "median s" "idle"
for ocean in $oceans; do
    wins=0
    : >"$scratch/seconds"
    i=1
    while [ "$i" -le "$seeds" ]; do
        f="$scratch/run-$ocean-$i.json"
        [ "$(field decision "$f")" = won ] && wins=$((wins + 1))
        field seconds "$f" >>"$scratch/seconds"
        i=$((i + 1))
    done
    median="$(sort -n "$scratch/seconds" | awk '{v[NR]=$1} END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
    idle="$scratch/run-$ocean-idle.json"
    printf '%-8s %-10s %-12s %s after %s s\n' "Ocean $ocean" "$wins/$seeds" "$median" \
        "$(field decision "$idle")" "$(field seconds "$idle")"
done
