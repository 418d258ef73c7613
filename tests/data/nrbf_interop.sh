#!/usr/bin/env bash
# Round trips save records through the standard .NET serializer (Debian's mono) both ways:
# records it writes must dump equal with our reader, and files our writer makes from them must
# read back equal with it (and match its bytes for the game's own library and settings).
# Usage: nrbf_interop.sh SAVE_TOOL WORK_DIR
set -euo pipefail
tool="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
for cmd in mcs mono; do
  command -v "$cmd" >/dev/null || { echo "SKIP: $cmd is not installed (scripts/setup --tests installs it)"; exit 77; }
done
rm -rf "$work"
"$here/interop/build.sh" "$work"
mono "$work/Interop.exe" write "$work/theirs"
mkdir -p "$work/ours"

failed=0 checked=0
for dat in "$work"/theirs/*.dat; do
  name="$(basename "$dat" .dat)"
  expected="$work/theirs/$name.json"
  if ! "$tool" dump "$dat" > "$work/ours/$name.read.json" || ! diff -q "$expected" "$work/ours/$name.read.json" >/dev/null; then
    echo "FAIL $name: our reader does not read what the standard serializer wrote"; failed=$((failed + 1))
  fi
  "$tool" write "$expected" "$work/ours/$name.dat"
  if ! mono "$work/Interop.exe" read "$work/ours/$name.dat" > "$work/ours/$name.back.json" ||
     ! diff -q "$expected" "$work/ours/$name.back.json" >/dev/null; then
    echo "FAIL $name: the standard serializer does not read what our writer wrote"; failed=$((failed + 1))
  fi
  if [[ "$name" == std-* ]] && ! cmp -s "$dat" "$work/ours/$name.dat"; then
    echo "FAIL $name: our writer's bytes differ from the standard serializer's"; failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done
echo "$checked records round-tripped, $failed faults"
[[ $failed -eq 0 && $checked -gt 0 ]]
