#!/bin/sh
# Records the game's mix through SDL's disk audio driver, without a display,
# and prints for each run its length, peak, RMS, integrated loudness, the
# samples at full scale and the voices the mixer dropped:
#   splash   the splash and the language screen of a fresh save
#   map      the management map, a land tapped, an ambassador hired, an operation started
#   quiet    "Ocean 1" with nobody at the controls (the sea tutorial already done)
#   fight    "Ocean 1" held mid-fight (--bench-fight), every gun firing
#
#   scripts/audio-check.sh [BUILD_DIR] [RUN...]
#
# BUILD_DIR defaults to build; RUN names some of the runs above (all by
# default). FORMAT=s16 reads a recording made by a mixer that opens the device
# in 16-bit rather than float. The recordings stay in $AUDIO_CHECK_DIR when it
# is set (for a spectrogram: sox -t f32 -r 44100 -c 2 FILE -n spectrogram).
set -eu
build="${1:-build}"
[ $# -gt 0 ] && shift
runs="${*:-splash map quiet fight}"
game="$build/app/ovela"
stats="$build/app/ovela-audio-stats"
format="${FORMAT:-f32}"
work="${AUDIO_CHECK_DIR:-$(mktemp -d)}"
mkdir -p "$work"
[ -n "${AUDIO_CHECK_DIR:-}" ] || trap 'rm -rf "$work"' EXIT

# record NAME DATA_DIR ARGS...: plays the game with ARGS into NAME.raw, its log in NAME.log.
record() {
    name="$1"
    data_dir="$2"
    shift 2
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
        LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
        "$game" --data-dir "$data_dir" --size 960x540 --verbose "$@" > "$work/$name.log" 2>&1
    # The mixer's own count at close, or the older mixer's line for each drop.
    dropped=$(sed -n 's/.* \([0-9][0-9]*\) voices found no channel.*/\1/p' "$work/$name.log" | tail -1)
    [ -n "$dropped" ] || dropped=$(grep -c "Every mixer channel is busy" "$work/$name.log" || true)
    events=$(sed -n 's/.*(\([0-9][0-9]*\) of them game events).*/\1/p' "$work/$name.log" | tail -1)
    capped=$(sed -n 's/.* \([0-9][0-9]*\) repeats over their cap.*/\1/p' "$work/$name.log" | tail -1)
    figures=$("$stats" --format "$format" "$work/$name.raw")
    echo "$name: ${figures%\}}, \"droppedVoices\": $dropped, \"droppedEventVoices\": ${events:-null}, \"cappedRepeats\": ${capped:-null}}"
}

sea_save() {
    dir="$work/$1-save"
    rm -rf "$dir"
    mkdir -p "$dir"
    "$build/app/ovela-sim" --data-dir "$dir" --set-int GameplayTutorial=1 --frames 0 > /dev/null
    echo "$dir"
}

for run in $runs; do
    case "$run" in
    splash)
        rm -rf "$work/splash-save"
        record splash "$work/splash-save" --frames 600
        ;;
    map)
        rm -rf "$work/map-save"
        record map "$work/map-save" --scene ManagmentPanel --language English --frames 1200 \
            --tap NorthAmerica@90 --tap "Hire ambassador@150" --tap Action1@220 \
            --tap NorthAmerica@400 --tap Europe@600 --tap Asia@800
        ;;
    quiet)
        record quiet "$(sea_save quiet)" --scene "Ocean 1" --language English --frames 3600
        ;;
    fight)
        record fight "$(sea_save fight)" --scene "Ocean 1" --language English \
            --bench-frames 4800 --bench-fight
        ;;
    *)
        echo "audio-check: no run named $run" >&2
        exit 2
        ;;
    esac
done
