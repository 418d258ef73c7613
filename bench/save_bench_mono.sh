#!/usr/bin/env bash
# The standard .NET serializer's decode time (Debian's mono) for the records that save_bench
# decodes, to compare side by side. Usage: bench/save_bench_mono.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/tests/data/interop/build.sh" "$work"
mono "$work/Interop.exe" bench "$build/assets/StreamingAssets/game.dat" 5000
mono "$work/Interop.exe" bench "$root/tests/fixtures/nrbf/std-large.dat" 200
