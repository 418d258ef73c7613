#!/usr/bin/env bash
# What a frame costs when most of the level is off screen: World_5 sixteen times over and World_1
# with a hundred times its enemies (bench/scaled_levels.py), the hero standing at the start,
# against the same maps once over (copies of the levels, so the same rules apply). Instructions a
# frame under callgrind: the difference between a run of 600 and one of 300 frames, over 300
# (what the load costs, and the first frames, drop out).
#   bench/off_screen.sh [build/brindlecove]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/brindlecove}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
python3 bench/scaled_levels.py "$work/assets"
command -v valgrind > /dev/null || { echo "off-screen frames: no valgrind here"; exit 0; }

# Instructions in the frames (loads inside them left out) of a run of N frames of a map.
count() {
    local map=$1 frames=$2 out="$work/cg.$1.$2"
    rm -rf "$work/data" && mkdir -p "$work/data"
    BRINDLECOVE_ASSETS="$work/assets" valgrind --tool=callgrind --callgrind-out-file="$out" "$BIN" --headless \
        --start-at "levels/$map.tmj" --frames "$frames" --data-dir "$work/data" > /dev/null 2>&1
    callgrind_annotate --inclusive=yes "$out" 2>/dev/null | python3 -c '
import re, sys
ir = {}
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+) .*?:(engine::Engine::runFrame|engine::Engine::loadPendingScene)\(", line)
    if m and m.group(2) not in ir: ir[m.group(2)] = int(m.group(1).replace(",", ""))
print(ir["engine::Engine::runFrame"] - ir.get("engine::Engine::loadPendingScene", 0))'
}
perFrame() { echo $(( ($(count "$1" 600) - $(count "$1" 300)) / 300 )); }

w5=$(perFrame World_5x1) w5x16=$(perFrame World_5x16)
w1=$(perFrame World_1x1) w1x100=$(perFrame World_1x100)
python3 - "$w5" "$w5x16" "$w1" "$w1x100" <<'PY'
import sys
w5, w5x16, w1, w1x100 = (int(x) for x in sys.argv[1:])
print(f"World_5 sixteen times over (all but the first off screen, hero standing): {w5x16/1000:.1f} k instructions a frame"
      f" against World_5's {w5/1000:.1f} k: {w5x16/w5:.2f}x, {(w5x16-w5)/1000:.1f} k more"
      f"   [goal: <= 1.2x; 15.7x (2,355 k against 150 k) at 47b50b3, before the sleep]")
print(f"World_1 with 100x its enemies (all off screen): {w1x100/1000:.1f} k instructions a frame"
      f" against World_1's {w1/1000:.1f} k: {w1x100/w1:.2f}x, {(w1x100-w1)/1000:.1f} k more"
      f"   [goal: <= 1.3x; 95x (12,279 k against 129 k) at 47b50b3, before the sleep]")
PY
