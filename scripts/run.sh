#!/usr/bin/env bash
# Installs what is missing, builds Pakuma and renders the sample artwork.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DPAKUMA_BUILD_TESTS=OFF
out="$root/build-release/sample-box.png"
"$root/build-release/cli/pakuma-render" --left "$root/res/sample/spine.png" --right "$root/res/sample/front.jpg" -o "$out"
echo "Box picture written to $out"
