#!/bin/sh
# Plays the game's real loop (frame cap, vsync as the driver gives it) for a
# number of frames without a display and reports its resident memory: after
# the first minute, at its peak and at the end. Memory is flat when the final
# figure is within 5 % of the first minute's; the script fails otherwise.
#
#   scripts/soak-memory.sh [GAME] [FRAMES] [SCENE]
#
# GAME defaults to build/app/ovela, FRAMES to an hour at 60 a second (216000,
# an hour of wall time too: the cap holds), SCENE to the management map. A
# mission (an "Ocean N" scene) starts on a save whose sea tutorial is done, so
# the fight plays instead of waiting under the tutorial's first step.
set -eu
game="${1:-build/app/ovela}"
frames="${2:-216000}"
scene="${3:-ManagmentPanel}"
data_dir="$(mktemp -d)"
log="$data_dir/rss.log"
trap 'rm -rf "$data_dir"' EXIT

case "$scene" in
Ocean*)
    # Written by the game's own store code, beside the game.
    "$(dirname "$game")/ovela-sim" --data-dir "$data_dir" --set-int GameplayTutorial=1 \
        --frames 0 > /dev/null
    ;;
esac

SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    "$game" --scene "$scene" --language English --frames "$frames" --size 1280x720 \
    --data-dir "$data_dir" &
pid=$!
started=$(date +%s)
# One sample a second: seconds since start, then resident KiB.
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(( $(date +%s) - started )) $rss" >> "$log"
    sleep 1
done
wait "$pid"
ended=$(date +%s)

awk -v frames="$frames" -v seconds="$((ended - started))" '
    $1 <= 60 { minute = $2 }
    { final = $2; if ($2 > peak) peak = $2 }
    END {
        if (minute == 0) minute = final
        drift = (final - minute) * 100.0 / minute
        printf "soak-memory: %d frames in %d s; RSS KiB after a minute %d, peak %d, final %d (%+.1f %%)\n",
            frames, seconds, minute, peak, final, drift
        exit (drift > 5.0 || drift < -5.0) ? 1 : 0
    }' "$log"
