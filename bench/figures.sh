#!/usr/bin/env bash
# Every speed, size, build and play figure of the game with its goal, in one run:
#   bench/figures.sh [--with-build]      (after scripts/test has built build/)
# Wall-clock figures are medians; on a shared machine trust the instruction counts (valgrind) most.
# --with-build adds a clean build of what scripts/play builds, into a scratch folder, without ccache.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
BIN=$root/build/brindlecove
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
ROUTE=tests/replays/World_1.input
XVFB=(xvfb-run -a -s "-screen 0 1280x720x24")

load() { cut -d' ' -f1-3 /proc/loadavg; }
# Each figure line ends with the load average (1, 5, 15 min) as it was measured: the machine is shared.
at() { echo "   (load $(load))"; }
echo "machine: $(nproc) cores, load $(load) at the start"

fresh() { rm -rf "$work/data"; mkdir -p "$work/data"; echo "$work/data"; }
median() { python3 -c 'import statistics,sys; print(statistics.median(float(x) for x in sys.argv[1:]))' "$@"; }
field() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); [d:=d[k] for k in sys.argv[2].split(".")]; print(d)' "$@"; }

# ---- World_1's recorded run, headless: frame work time and the level's load
means=() p95s=() p99s=() loads=()
for i in 1 2 3 4 5 6 7 8 9; do
    "$BIN" --headless --start-at World_1 --input $ROUTE --data-dir "$(fresh)" --stats "$work/h.json" > /dev/null 2>&1
    means+=("$(field "$work/h.json" workMs.mean)") p95s+=("$(field "$work/h.json" workMs.p95)")
    p99s+=("$(field "$work/h.json" workMs.p99)") loads+=("$(field "$work/h.json" loadMs)")
done
python3 - "$(median "${means[@]}")" "$(median "${p95s[@]}")" "$(median "${p99s[@]}")" "$(median "${loads[@]}")" <<'PY'
import sys
mean, p95, p99, load = (float(x) for x in sys.argv[1:])
print(f"World_1 headless frame (median of 9 runs): mean {mean*1000:.1f} us, p95 {p95*1000:.1f} us, "
      f"p99 {p99*1000:.1f} us   [goal: mean <= 12 us]")
print(f"World_1 load (headless, median of 9): {load:.1f} ms   [goal: <= 20 ms]")
PY
at
if command -v valgrind > /dev/null; then
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$BIN" --headless --start-at World_1 --input $ROUTE \
        --data-dir "$(fresh)" > /dev/null 2>&1
    frames=$(( $(awk '{print $1}' $ROUTE | grep -E '^[0-9]+$' | sort -n | tail -1) + 120 ))
    callgrind_annotate --inclusive=yes "$work/cg" 2>/dev/null | python3 -c '
import re, sys
frames = int(sys.argv[1])
ir = {}
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+) .*?:(engine::Engine::runFrame|engine::Engine::loadPendingScene)\(", line)
    if m and m.group(2) not in ir: ir[m.group(2)] = int(m.group(1).replace(",", ""))
# Loads inside the frames are left out; the first scene is loaded before the frames, not in them.
frame = (ir["engine::Engine::runFrame"] - ir.get("engine::Engine::loadPendingScene", 0)) / frames
print(f"World_1 headless frame: {frame/1000:.1f} k instructions (callgrind, {frames} frames, loads left out)"
      f"   [58.5 k at 8d8057a; about 89 k before the type index]")' "$frames"
    at
fi

# ---- what is off screen: World_5 sixteen times over, World_1 with a hundred times its enemies
bench/off_screen.sh "$BIN"
at

# ---- the engine's lookups and body adding (Google Benchmark)
build/bench/platform_bench --benchmark_filter='BM_LookupBy|BM_AddBodies' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null > "$work/platform.json"
python3 - "$work/platform.json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
look = {n: r for n, r in runs.items() if n.startswith("BM_LookupByType/") and n.endswith("_median")}
print("lookup by type, one match among N objects: " +
      ", ".join(f"N={n.split('/')[1].split('_')[0]}: {r['cpu_time']:.0f} ns" for n, r in sorted(look.items(), key=lambda x: int(x[0].split('/')[1].split('_')[0]))) +
      "   [goal: flat in N, O(matches)]")
look = {n: r for n, r in runs.items() if n.startswith("BM_LookupByNameAndTag/") and n.endswith("_median")}
print("lookup by name and by tag, one match among N objects: " +
      ", ".join(f"N={n.split('/')[1].split('_')[0]}: {r['cpu_time']:.0f} ns" for n, r in sorted(look.items(), key=lambda x: int(x[0].split('/')[1].split('_')[0]))) +
      "   [goal: flat in N, O(matches)]")
add = {n: r for n, r in runs.items() if n.startswith("BM_AddBodies/") and n.endswith("_median")}
pairs = sorted((int(n.split("/")[1].split("_")[0]), r["cpu_time"]) for n, r in add.items())
print("adding N bodies: " + ", ".join(f"{n}: {t:.1f} ms ({t*1000/n:.1f} us each)" for n, t in pairs) +
      f" (per body {pairs[-1][1] / pairs[-1][0] / (pairs[0][1] / pairs[0][0]):.2f}x from 250 to 4,000)"
      "   [goal: linear, 250 to 4,000; flat is judged by the instructions below, the wall clock also"
      " grows with cache misses]")
PY
at
if command -v valgrind > /dev/null; then
    # The same under callgrind: instructions per body, which the machine's load doesn't move.
    # Flat means the 4,000-body figure within 10% of the 250-body one.
    for n in 250 4000; do
        valgrind --tool=callgrind --callgrind-out-file="$work/add$n" build/bench/platform_bench \
            --benchmark_filter="BM_AddBodies/$n\$" --benchmark_min_time=0 > /dev/null 2>&1
    done
    python3 - "$work/add250" "$work/add4000" <<'PY'
import re, subprocess, sys
per = {}
for n, path in zip((250, 4000), sys.argv[1:]):
    out = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=caller", path],
                         capture_output=True, text=True).stdout
    m = re.search(r"^\s*([\d,]+) .*< .*BM_AddBodies.*\((\d+)x\).*\n\s*[\d,]+ .*\*  .*addBodies\(", out, re.M)
    per[n] = int(m.group(1).replace(",", "")) / int(m.group(2)) / n
ratio = per[4000] / per[250]
print(f"adding N bodies, callgrind: {per[250]/1000:.1f} k instructions per body at 250, {per[4000]/1000:.1f} k at 4,000"
      f" ({ratio:.2f}x)   [goal: flat, 4,000 within 10% of 250]")
PY
    at
fi

# ---- under Xvfb: the first drawn menu frame, World_1 with vsync
firsts=()
for i in 1 2 3 4 5 6 7 8 9; do
    BRINDLECOVE_DATA_DIR="$(fresh)" "${XVFB[@]}" "$BIN" --frames 3 --stats "$work/m.json" > /dev/null 2>&1
    firsts+=("$(field "$work/m.json" firstFrameMs)")
done
echo "first drawn menu frame (Xvfb, median of 9): $(median "${firsts[@]}" | xargs printf '%.0f') ms after the process started   [goal: <= 250 ms]$(at)"
BRINDLECOVE_DATA_DIR="$(fresh)" "${XVFB[@]}" "$BIN" --start-at World_1 --input $ROUTE --stats "$work/w.json" > /dev/null 2>&1
python3 - "$work/w.json" <<'PY'
import json, sys
w = json.load(open(sys.argv[1]))
wall, work, cpu = w["wallMs"], w["workMs"], w["cpuMs"]
frame = 1000 / 60
verdict = lambda ms: "meets" if ms <= frame else "misses"
print(f"World_1 under Xvfb 1280x720 with vsync, {w['sceneFrames']} frames: {w['fps']:.1f} fps by the wall clock; "
      f"frame-to-frame ms mean {wall['mean']:.2f}, p95 {wall['p95']:.2f}, p99 {wall['p99']:.2f} "
      f"({verdict(wall['p99'])} the goal); {w['framesOver16_7ms']} over 16.7 ms   [goal: p99 <= 16.7 ms]")
print(f"  work per frame (update, draw, present) ms mean {work['mean']:.2f}, p95 {work['p95']:.2f}, "
      f"p99 {work['p99']:.2f} ({verdict(work['p99'])} the goal)   [goal: p99 <= 16.7 ms]")
print("  note: a windowed replay is paced to 60 frames a second by a clock of its own (a sleep until each frame is due),\n"
      "  so frame to frame is 16.67 ms plus how late the sleep wakes; the work per frame is what says whether a frame\n"
      "  fits in its 16.7 ms. Frames over 16.7 ms count frame to frame.")
print(f"  CPU per frame (all threads) ms mean {cpu['mean']:.2f}, p95 {cpu['p95']:.2f}   "
      f"[goal: halved from 58 ms mean (p95 71), main at 55d9520 before the cell drawing, load 4-11]")
print(f"peak memory during World_1: {w['peakMemoryMb']:.0f} MiB   [goal: < 150 MB]")
PY
at

# ---- installed size, and the game run from the install
cmake --install build --prefix "$work/prefix" > /dev/null
bytes=$(du -sb "$work/prefix" | cut -f1)
echo "installed: $(python3 -c "print(f'{$bytes/1e6:.2f}')") MB ($bytes bytes; $(du -sm "$work/prefix" | cut -f1) MB on disk in whole blocks)   [goal: <= 10 MB]$(at)"
"$work/prefix/bin/brindlecove" --headless --frames 5 --data-dir "$(fresh)" --report > "$work/installed.json"
echo "  the installed game runs headless: scene $(field "$work/installed.json" scene)"

# ---- save decode against the standard .NET serializer, in this run
build/bench/save_bench --benchmark_filter='BM_DecodeShipped$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null > "$work/save.json"
ours=$(python3 -c 'import json,sys; print([b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["name"].endswith("_median")][0]["cpu_time"])' "$work/save.json")
if command -v mono > /dev/null; then
    theirs=$(bench/save_bench_mono.sh 2> /dev/null | awk '/game.dat/ {print $1}')
    python3 -c 'import sys; o, t = float(sys.argv[1]), float(sys.argv[2]); print(f"save decode (shipped record): {o/1000:.2f} us against {t:.0f} us for the standard serializer: {t*1000/o:.0f}x   [goal: >= 150x]")' "$ours" "$theirs"
    at
else
    echo "save decode (shipped record): $(python3 -c "print(f'{$ours/1000:.2f}')") us (no mono here for the standard serializer)"
fi

# ---- the largest save the reader takes (65,536 entries): decode, median of 9
build/bench/save_bench --benchmark_filter='BM_DecodeLargest$' --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null > "$work/save_largest.json"
python3 -c 'import json,sys; t=[b["cpu_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b["name"].endswith("_median")][0]; print(f"save decode (largest allowed, 65,536 entries): {t/1e6:.3f} ms   [goal: <= 0.6 ms; the standard serializer 194-222 ms]")' "$work/save_largest.json"

# ---- how far a beginner gets in each level (holds run, jumps at what is near): share of the level, lost hearts
python3 tools/routes/beginner.py --binary "$BIN" --jobs "${JOBS:-4}"
at

# ---- the build and the suite
if [[ -f build/Testing/Temporary/CTestCostData.txt ]]; then
    python3 - build/Testing/Temporary/CTestCostData.txt <<'PY'
import re, subprocess, sys
# The cost file keeps the times of tests that were renamed or split since: only today's tests count.
listed = subprocess.run(["ctest", "--test-dir", "build", "-N"], capture_output=True, text=True).stdout
names = set(re.findall(r"^\s*Test\s+#\d+: (\S+)", listed, re.M))
times = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) == 3 and parts[1].isdigit() and (not names or parts[0] in names):
        times[parts[0]] = float(parts[2])
tests = sorted(((t, n) for n, t in times.items()), reverse=True)
print("longest tests of the last ctest run: " + ", ".join(f"{n} {t:.0f} s" for t, n in tests[:3]) +
      f"; all {len(tests)} together {sum(t for t, n in tests):.0f} s   [goal: the longest tests no longer bound the suite]")
PY
fi
if [[ "${1:-}" == "--with-build" ]]; then
    # The wall clock of a clean build and its CPU time (user + system, all the compilers together):
    # on a shared machine the CPU time is the steady figure, the wall clock moves with the load.
    jobs=${JOBS:-$(nproc)}
    before=$(load)
    python3 - "$work/clean" "$jobs" > "$work/build.txt" <<'PY'
import os, resource, subprocess, sys, time
folder, jobs = sys.argv[1], sys.argv[2]
start = time.monotonic()
subprocess.run(["cmake", "-S", ".", "-B", folder, "-DCMAKE_BUILD_TYPE=Release", "-DBRINDLECOVE_TESTS=OFF",
                "-DBRINDLECOVE_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
subprocess.run(["cmake", "--build", folder, "-j" + jobs], check=True, stdout=subprocess.DEVNULL,
               env=dict(os.environ, CCACHE_DISABLE="1"))
wall = time.monotonic() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{wall:.0f} {used.ru_utime + used.ru_stime:.0f}")
PY
    read -r wall cpu < "$work/build.txt"
    echo "clean build of the game alone (what scripts/play builds), -j$jobs, no ccache: $wall s by the wall clock," \
         "$cpu s of CPU (user + system; $(python3 -c "print(f'{$cpu/$(nproc):.0f}')") s spread over $(nproc) cores)" \
         "  [goal: <= 60 s on 15 cores]   (load $before at its start)$(at)"
fi
echo "machine: load $(load) at the end"
