#!/usr/bin/env bash
# Installs what is missing, builds Pakuma and starts it. The sample artwork
# in res/sample makes a quick first box: pick spine.png and front.jpg.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DPAKUMA_BUILD_TESTS=OFF
echo "Sample artwork: $root/res/sample/spine.png and $root/res/sample/front.jpg"
exec "$root/build-release/bin/pakuma" "$@"
