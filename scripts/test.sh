#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a
# normal build and in one with AddressSanitizer and UndefinedBehaviorSanitizer.
# In between it checks the installed files and the .deb package, and fuzzes
# the preset file reading and the face image loading for a minute each.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
"$root/scripts/check-install.sh" "$root/build"

"$root/scripts/fuzz.sh"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPAKUMA_SANITIZE=ON -DPAKUMA_BUILD_BENCH=OFF
ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$(nproc)"
