#!/usr/bin/env bash
# Builds the playtest tools and rewrites content/levels/FAIRNESS.md from every level's replays.
# Takes a few minutes on all cores; extra arguments go to build/fairness (e.g. --presses).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
build/fairness "$@" --out content/levels/FAIRNESS.md all
