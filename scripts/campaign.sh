#!/usr/bin/env bash
# Plays the whole game with the campaign player on several seeds and prints
# the table: how each seed ended and when, its missions, its first ban and
# its dead ends, then the median and spread of the time to victory and the
# ship's upgrade levels when each ocean was first entered.
#   SEEDS=20 JOBS=4 HOURS=40 scripts/campaign.sh
set -euo pipefail
cd "$(dirname "$0")/.."
SEEDS=${SEEDS:-20}
JOBS=${JOBS:-4}
HOURS=${HOURS:-40}
SIM=${OVELA_SIM:-build/app/ovela-sim}
[ -x "$SIM" ] || { echo "campaign.sh: $SIM is not built (scripts/build.sh)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq 1 "$SEEDS" | xargs -P "$JOBS" -I{} sh -c \
    "\"$SIM\" --campaign --seed {} --hours $HOURS > \"$out/{}.json\" 2>/dev/null"
python3 - "$out" "$SEEDS" <<'PY'
import json, os, statistics, sys
folder, seeds = sys.argv[1], int(sys.argv[2])
runs = [json.load(open(os.path.join(folder, f"{s}.json"))) for s in range(1, seeds + 1)]
def minutes(seconds):
    return f"{seconds / 60:.0f}"
print("| seed | outcome | game minutes | missions won/taken | first ban (min) | dead ends |")
print("|---|---|---|---|---|---|")
for run in runs:
    missions = run["missions"]
    won = sum(m["result"] == "won" for m in missions)
    ban = next((m["at"] for m in run["milestones"] if m["what"] == "first ban"), None)
    print(f"| {run['seed']} | {run['outcome']} | {minutes(run['seconds'])} | {won}/{len(missions)} "
          f"| {minutes(ban) if ban is not None else '-'} | {len(run['deadEnds'])} |")
victories = sorted(r["seconds"] for r in runs if r["outcome"] == "victory")
print()
if victories:
    print(f"victory in {len(victories)}/{len(runs)} seeds; median {minutes(statistics.median(victories))} "
          f"game minutes, from {minutes(victories[0])} to {minutes(victories[-1])}")
else:
    print(f"victory in 0/{len(runs)} seeds")
print()
print("| ocean | entered | won first time | median levels at first entry (main side rear missile speed handling armour) |")
print("|---|---|---|---|")
scenes = sorted({m["scene"] for r in runs for m in r["missions"]})
keys = ["mainGun", "sideGuns", "rearGuns", "missile", "speed", "handling", "armor"]
for scene in scenes:
    firsts = [next(m for m in r["missions"] if m["scene"] == scene)
              for r in runs if any(m["scene"] == scene for m in r["missions"])]
    levels = [statistics.median_low([f["upgrades"][k] for f in firsts]) for k in keys]
    won = sum(f["result"] == "won" for f in firsts)
    print(f"| {scene} | {len(firsts)} | {won}/{len(firsts)} | {' '.join(map(str, levels))} |")
PY
