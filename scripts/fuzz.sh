#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz/ and runs each for $FUZZ_SECONDS (20) seconds,
# seeded with the game's real files and every input that ever crashed one (fuzz/regressions/,
# which are first replayed on their own). A crash fails the run; libFuzzer leaves the input in
# build-fuzz/crashes/: fix the fault, then keep the input under fuzz/regressions/<kind>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLGAME_FUZZ=ON \
    -DBALLGAME_BENCHMARKS=OFF >/dev/null
fuzzers=(SaveFileFuzz:save SceneFileFuzz:scene LevelFileFuzz:level InputScriptFuzz:input)
cmake --build "$dir" -j "$(nproc)" --target "${fuzzers[@]%%:*}"
seeds() {
    case $1 in
        save) printf '%s\n' fuzz/seeds/save/* ;;
        scene) printf '%s\n' content/scenes/*.json content/levels/template.json content/scenes.json ;;
        level) printf '%s\n' content/levels/*.level ;;
        input) printf '%s\n' content/replays/level0*.txt tests/scripts/*.txt ;;
    esac
}
shopt -s globstar nullglob
mkdir -p "$dir/crashes"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for entry in "${fuzzers[@]}"; do
    fuzzer=${entry%%:*} kind=${entry##*:}
    corpus=$(mktemp -d)
    # shellcheck disable=SC2046
    cp $(seeds "$kind") "$corpus"/ 2>/dev/null || true
    regressions=(fuzz/regressions/"$kind"/*)
    if [ ${#regressions[@]} -gt 0 ]; then
        "$dir/$fuzzer" -close_fd_mask=3 "${regressions[@]}"
        cp "${regressions[@]}" "$corpus"/
    fi
    echo "fuzzing $fuzzer for $seconds s"
    "$dir/$fuzzer" -max_total_time="$seconds" -close_fd_mask=3 -max_len=65536 \
        -artifact_prefix="$dir/crashes/$kind-" "$corpus"
    rm -rf "$corpus"
done
