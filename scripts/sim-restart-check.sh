#!/bin/sh
# Runs the headless game twice on one fresh data directory: what the first run
# wrote must be in the store at the end of the second.
set -eu
sim="$1"
data_dir="$(mktemp -d)"
trap 'rm -rf "$data_dir"' EXIT
"$sim" --scene ManagmentPanel --data-dir "$data_dir" --frames 5 --clock 2026-03-01T12:00:00Z --set-int Gems=777 > "$data_dir/first.json"
"$sim" --scene ManagmentPanel --data-dir "$data_dir" --frames 5 --clock 2026-03-01T13:00:00Z --dump-store > "$data_dir/second.json"
if ! grep -q '"Gems": *777' "$data_dir/second.json"; then
    echo "sim-restart-check: the second run did not find the first run's store" >&2
    cat "$data_dir/second.json" >&2
    exit 1
fi
echo "sim-restart-check: the store survived a restart"
