#!/usr/bin/env bash
# Figures of the first playable loop, measured with the real binary under Xvfb at 1280x720:
# time from process start to the first drawn menu frame, frame times and fps during World_1
# played by its recorded route, and the peak memory of that run.
#   bench/first_loop_figures.sh [build/brindlecove]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/brindlecove}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
run() { # data-folder name, then the binary's arguments
    mkdir -p "$work/$1"
    BRINDLECOVE_DATA_DIR="$work/$1" xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" "${@:2}" > /dev/null 2>&1
}
for i in 1 2 3 4 5; do
    run "menu$i" --frames 3 --stats "$work/menu$i.json"
done
run world --start-at World_1 --input tests/replays/World_1.input --frames 3257 --stats "$work/world.json"
python3 - "$work" <<'PY'
import json, statistics, sys
w = sys.argv[1]
first = [json.load(open(f"{w}/menu{i}.json"))["firstFrameMs"] for i in range(1, 6)]
world = json.load(open(f"{w}/world.json"))
print(f"first drawn menu frame: {statistics.median(first):.0f} ms after process start (median of 5, "
      f"{min(first):.0f}-{max(first):.0f})")
f = world["frameMs"]
print(f"World_1, {world['sceneFrames']} frames: {world['fps']:.1f} fps; frame ms p50 {f['p50']:.1f}, "
      f"p95 {f['p95']:.1f}, p99 {f['p99']:.1f}, max {f['max']:.1f}; {world['framesOver16_7ms']} over 16.7 ms")
print(f"peak memory during World_1: {world['peakMemoryMb']:.0f} MB")
PY
