#!/usr/bin/env bash
# The fuzzing run starts from every seed stream, the large ones too, and may grow inputs to the
# largest seed's size. A stand-in fuzzer prints what it was given.
set -euo pipefail
script="$(dirname "$0")/run_fuzz.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/seeds"
head -c 100 /dev/zero > "$tmp/seeds/small.dat"
head -c 20000 /dev/zero > "$tmp/seeds/large.dat"
cat > "$tmp/fuzzer" <<'SH'
#!/usr/bin/env bash
for a in "$@"; do case "$a" in -max_len=*) echo "$a";; esac; done
ls corpus
SH
chmod +x "$tmp/fuzzer"
out=$("$script" "$tmp/fuzzer" "$tmp/work" 1 "$tmp/seeds")
echo "$out"
grep -qx "small.dat" <<<"$out"
grep -qx "large.dat" <<<"$out" || { echo "FAIL: the large seed was left out"; exit 1; }
grep -qx -- "-max_len=20000" <<<"$out" || { echo "FAIL: inputs can't grow to the largest seed"; exit 1; }
