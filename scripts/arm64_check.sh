#!/usr/bin/env bash
# Checks that a phone's processor plays the game the desktop plays: cross-builds everything for
# 64-bit ARM Linux (Box2D compiled from its source with our flags), runs the unit tests and every
# level's three-star replay under qemu, and compares each level's scene digests (one a second)
# with the native build's. A level whose digests differ fails the check, named with the first
# frame that differs.
#   ARM_BUILD_DIR (build-arm64)  where the arm64 build goes
#   BUILD_DIR (build)            the native build the digests are compared with
set -euo pipefail
cd "$(dirname "$0")/.."
native=${BUILD_DIR:-build}
arm=${ARM_BUILD_DIR:-build-arm64}
jobs=$(nproc)
every=60

bash scripts/setup_arm64.sh  # with the desktop's packages
bash scripts/build.sh >/dev/null

start=$(date +%s)
cmake -S . -B "$arm" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DBALLGAME_BOX2D_FROM_SOURCE=ON \
    -DBALLGAME_BENCHMARKS=OFF >/dev/null
cmake --build "$arm" -j "$jobs"
built=$(date +%s)
echo "arm64: built in $((built - start)) s"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
(cd "$arm" && ctest --output-on-failure -j "$jobs")
tested=$(date +%s)
echo "arm64: unit tests passed under qemu in $((tested - built)) s"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
digests() {  # digests BINARY... REPLAY FILE
    local file=${*: -1} replay=${*: -2:1}
    "${@:1:$#-2}" --replay "$replay" --digest "$every" >"$file" 2>&1 || true
}
export -f digests
export every
replays=(content/replays/level*.txt)
printf '%s\n' "${replays[@]}" | xargs -P "$jobs" -I{} bash -c \
    'f=$(basename {} .txt); digests '"$native"'/ballgame {} '"$out"'/$f.native;
     digests qemu-aarch64-static '"$arm"'/ballgame {} '"$out"'/$f.arm64'

failed=0
for replay in "${replays[@]}"; do
    f=$(basename "$replay" .txt)
    if ! grep -q "complete, stars 3" "$out/$f.arm64"; then
        echo "arm64: $f does not finish with three stars: $(tail -1 "$out/$f.arm64")"
        failed=1
    fi
    if ! cmp -s "$out/$f.native" "$out/$f.arm64"; then
        line=$(diff <(grep '^digest' "$out/$f.native") <(grep '^digest' "$out/$f.arm64") |
            grep -m1 '^[<>] digest' || true)
        echo "arm64: $f plays differently from the native build from about frame" \
            "$(echo "$line" | awk '{print $3}')"
        # Frame by frame up to that second, to name the first frame that differs.
        digest_every=$every
        every=1
        digests "$native/ballgame" "$replay" "$out/$f.native1"
        digests qemu-aarch64-static "$arm/ballgame" "$replay" "$out/$f.arm641"
        every=$digest_every
        first=$(diff <(grep '^digest' "$out/$f.native1") <(grep '^digest' "$out/$f.arm641") |
            grep -m1 '^[<>] digest' | awk '{print $3}' || true)
        echo "arm64: $f first differs at level frame ${first:-?}"
        failed=1
    fi
done
played=$(date +%s)
count=${#replays[@]}
echo "arm64: $count replays played and compared in $((played - tested)) s"
if [ "$failed" -ne 0 ]; then
    echo "arm64: FAILED"
    exit 1
fi
echo "arm64: every test passes and all $count replays play as on the native build, digest for digest"
