#!/usr/bin/env bash
# A bounded fuzzing run of the save reader, seeded with the fixture streams.
# Usage: run_fuzz.sh FUZZER WORK_DIR SECONDS SEED_DIR...
set -euo pipefail
fuzzer="$1" work="$2" seconds="$3"
shift 3
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
# Every seed, the large reference stream too; inputs may grow to the largest one.
max_len=8192
for dir in "$@"; do
  for f in "$dir"/*.dat; do
    cp "$f" "$work/corpus/"
    size=$(stat -c %s "$f")
    (( size > max_len )) && max_len=$size
  done
done
cd "$work"
# The malloc limit catches any allocation far beyond the input's size (inputs are some 100 KiB).
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=8 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 corpus 2>&1 | tail -n 25
