#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays World_1's recorded run headless with the
# installed game, from another folder: it finds everything it needs under the prefix and ends the
# run exactly as the build's own binary does.
#   install_and_run.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/prefix" > /dev/null
for f in bin/brindlecove share/applications/brindlecove.desktop share/icons/hicolor/scalable/apps/brindlecove.svg \
         share/brindlecove/assets/project.json share/brindlecove/assets/StreamingAssets/game.dat \
         share/brindlecove/assets/sounds/music/meadow.ogg; do
    [[ -e "$work/prefix/$f" ]] || { echo "not installed: $f"; exit 1; }
done
route=$source/tests/replays/World_1.input
unset BRINDLECOVE_ASSETS BRINDLECOVE_STREAMING_ASSETS
mkdir -p "$work/elsewhere" "$work/data-installed" "$work/data-built"
cd "$work/elsewhere"
"$work/prefix/bin/brindlecove" --headless --start-at World_1 --input "$route" --data-dir "$work/data-installed" \
    --report > "$work/installed.json"
"$build/brindlecove" --headless --start-at World_1 --input "$route" --data-dir "$work/data-built" \
    --report > "$work/built.json"
if ! cmp -s "$work/installed.json" "$work/built.json"; then
    echo "the installed game's run differs from the build's:"
    diff "$work/installed.json" "$work/built.json" | head -20
    exit 1
fi
echo "installed: $(du -sh "$work/prefix" | cut -f1); World_1's run ends the same"
