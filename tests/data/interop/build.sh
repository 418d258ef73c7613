#!/usr/bin/env bash
# Compiles the interop driver and its three record libraries into OUTDIR.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
mkdir -p "$out"
cd "$out"
mcs -nologo -target:library -out:Brindlecove.Game.dll "$here/GameData.cs"
mcs -nologo -target:library -out:Orvandel.Tools.dll "$here/GameData.cs" "$here/OtherVersion.cs"
mcs -nologo -target:library -out:Orvandel.Reordered.dll "$here/Reordered.cs"
mcs -nologo -out:Interop.exe -r:Std=Brindlecove.Game.dll -r:Tools=Orvandel.Tools.dll \
  -r:Reordered=Orvandel.Reordered.dll "$here/Interop.cs"
