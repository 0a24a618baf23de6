#!/usr/bin/env bash
# Installs what is missing, builds Pakuma and renders the sample artwork.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
out="$root/build/sample-box.png"
"$root/build/cli/pakuma-render" --left "$root/res/sample/spine.png" --right "$root/res/sample/front.jpg" -o "$out"
echo "Box picture written to $out"
