#!/usr/bin/env bash
# Installs what the arm64 check needs on a Debian machine, and only what is missing: the cross
# compiler, qemu to run arm64 programs, and the arm64 builds of the libraries (multiarch).
set -euo pipefail
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
    "${sudo_cmd[@]}" apt-get update -qq
fi
# SDL2_mixer's arm64 package needs a JACK development package named outright to resolve.
packages=(g++-aarch64-linux-gnu qemu-user-static nlohmann-json3-dev libsdl2-dev:arm64
          libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libjack-jackd2-dev:arm64
          libsdl2-image-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64)
bash "$(dirname "$0")/setup.sh" "${packages[@]}"
