#!/usr/bin/env bash
# Renders sprites through SDL_image (the game's own rasteriser) and tiles them into a contact sheet,
# for looking at the art. Needs g++, SDL2_image's dev files and ImageMagick's montage.
# Usage: tools/art/contact_sheet.sh OUT.png [SCALE] SVG...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"; shift
scale="${1:-100}"; shift
bin="${TMPDIR:-/tmp}/bc_svg2png"
[[ -x "$bin" && "$bin" -nt "$here/svg2png.cpp" ]] ||
  g++ -O2 "$here/svg2png.cpp" $(pkg-config --cflags --libs SDL2_image sdl2) -o "$bin"
work="$(mktemp -d)"
args=()
pngs=()
i=0
for f in "$@"; do
  png="$work/$(printf %04d $i)_$(basename "${f%.svg}").png"
  args+=("$f" "$png")
  pngs+=("$png")
  i=$((i + 1))
done
"$bin" "${args[@]}"
montage "${pngs[@]}" -resize "${scale}%" -background '#cfe8ff' -geometry "${GEOM:-+6+6}" -tile "${TILE:-10x}" \
  ${LABELS:+-label '%t' -pointsize 10} "$out"
rm -rf "$work"
