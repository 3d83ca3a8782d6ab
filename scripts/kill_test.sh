#!/usr/bin/env bash
# Kills the game (SIGKILL, as a phone kills an app) at random moments of a run that finishes
# level 1 and then buys a colour, 50 times (or $1), and checks after each kill that the save file
# reads cleanly and, once the run had got past them, still holds the flag's stars and the purchase.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${BUILD_DIR:-build}/ballgame
runs=${1:-50}
input=tests/scripts/kill_run.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flagSaved=2010    # the flag at frame 1998, saved a few frames on
boughtSaved=2082  # the purchase at frame 2080, saved at once
args=(--headless --input "$input" --frames 2100 --store)

# Microseconds of the start (content loaded, no frame played) and of a whole run: the kills
# spread over the frames, not over the start.
micros() { local t=$(date +%s%N); "$game" "$@" >/dev/null 2>&1; echo $((($(date +%s%N) - t) / 1000)); }
boot=$(micros --headless --frames 0 --store "$work/boot.json")
span=$(micros "${args[@]}" "$work/whole.json")

failed=0
for i in $(seq 1 "$runs"); do
    rm -f "$work"/save.json*
    "$game" "${args[@]}" "$work/save.json" --trace >/dev/null 2>"$work/trace.txt" &
    pid=$!
    sleep "$(awk -v b="$boot" -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.6f", (b + (s - b) * r / 32768) / 1e6 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    last=$(grep -o '^frame [0-9]*' "$work/trace.txt" | tail -1 | cut -d' ' -f2 || true)
    last=${last:--1}
    store='{}'
    if [ -e "$work/save.json" ]; then
        store=$("$game" --headless --frames 0 --store "$work/save.json" --print-store 2>"$work/load.txt" || true)
        if [ -s "$work/load.txt" ]; then
            echo "kill $i (after frame $last): the save does not read cleanly: $(head -1 "$work/load.txt")"
            failed=1
        fi
    fi
    if [ "$last" -ge "$flagSaved" ] && ! grep -q '"BestStars1": 3' <<<"$store"; then
        echo "kill $i (after frame $last): level 1's flag was lost: $store"
        failed=1
    fi
    if [ "$last" -ge "$boughtSaved" ] && ! grep -q '"IsBlueSold": 1' <<<"$store"; then
        echo "kill $i (after frame $last): the purchase was lost: $store"
        failed=1
    fi
    echo "kill $i after frame $last: save $( [ -e "$work/save.json" ] && echo read || echo absent)"
done
[ "$failed" = 0 ] && echo "kill test: $runs kills, no unreadable save, nothing lost"
exit "$failed"
