#!/usr/bin/env bash
# Frame figures of every level's recorded route (tests/replays/World_*.input): the frame mean and
# 99th percentile of the run, headless (the game's own work a frame, no drawing), or with --xvfb
# drawn in a window under Xvfb at 1280x720. Three runs per level; the figures of the median run.
#   bench/level_frames.sh [--xvfb] [build/brindlecove]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=headless
if [[ ${1:-} == --xvfb ]]; then mode=xvfb; shift; fi
BIN=${1:-build/brindlecove}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
for input in $(ls tests/replays/World_*.input | sort -V); do
    scene=$(basename "$input" .input)
    for i in 1 2 3; do
        mkdir -p "$work/$scene$i"
        if [[ $mode == headless ]]; then
            BRINDLECOVE_DATA_DIR="$work/$scene$i" "$BIN" --headless --start-at "$scene" --input "$input" \
                --stats "$work/$scene$i.json" > /dev/null 2>&1
        else
            BRINDLECOVE_DATA_DIR="$work/$scene$i" xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --start-at "$scene" \
                --input "$input" --stats "$work/$scene$i.json" > /dev/null 2>&1
        fi
    done
done
python3 - "$work" "$mode" <<'PY'
import glob, json, os, re, sys
work, mode = sys.argv[1:]
runs = {}
for path in glob.glob(f"{work}/*.json"):
    scene = re.sub(r"\d$", "", os.path.basename(path)[:-5])
    runs.setdefault(scene, []).append(json.load(open(path)))
print(f"{'level':10} {'frames':>7} {'mean ms':>8} {'p99 ms':>7} {'max ms':>7}   ({mode}, median of 3 runs by mean)")
for scene in sorted(runs, key=lambda s: int(s.split("_")[1])):
    r = sorted(runs[scene], key=lambda x: x["workMs"]["mean"])[1]
    f = r["workMs"]
    print(f"{scene:10} {r['sceneFrames']:7} {f['mean']:8.3f} {f['p99']:7.3f} {f['max']:7.1f}")
PY
