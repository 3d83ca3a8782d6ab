#!/usr/bin/env bash
# Builds the installable APK (arm64-v8a for phones, x86_64 for emulators) into
# android/app/build/outputs/apk/. Needs the Android SDK (ANDROID_HOME or local.properties), its
# NDK and CMake, and Gradle 8; fetches and checks the native sources, and draws the app icon with
# the desktop build's own art code first.
#   bash android/build_apk.sh [debug|release]
set -euo pipefail
cd "$(dirname "$0")"
variant=${1:-debug}
bash fetch_sources.sh
bash ../scripts/build.sh >/dev/null
../build/app_icon app/src/main/res
gradle --no-daemon "assemble${variant^}"
ls app/build/outputs/apk/"$variant"/*.apk
