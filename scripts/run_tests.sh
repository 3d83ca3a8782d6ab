#!/usr/bin/env bash
# Sets up, builds and runs every test. With SANITIZE=1 it builds into build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer and fails on any report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ "${SANITIZE:-0}" = 1 ]; then
    export BUILD_DIR=build-asan BUILD_TYPE=Debug
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    bash scripts/build.sh -DBALLGAME_SANITIZE=ON -DBALLGAME_BENCHMARKS=OFF
else
    bash scripts/build.sh
fi
# Folders never include each other in a circle (the layers point one way).
python3 scripts/check_include_cycles.py
# The generated scenes are what their generator writes.
python3 tools/make_home_scene.py --check
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)")
# Saves that survive the app being killed at any moment.
[ "${SANITIZE:-0}" = 1 ] || bash scripts/kill_test.sh
