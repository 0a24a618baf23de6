#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a
# normal build and in one with AddressSanitizer and UndefinedBehaviorSanitizer.
# Last, a ThreadSanitizer build makes and runs only the tests that run work
# on several threads.
# In between it checks what assistive tools read of the window, the installed
# files and the .deb package, and fuzzes the preset file reading and the face
# image loading for a minute each.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/check-layers.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
"$root/scripts/check-accessibility.sh" "$root/build"
"$root/scripts/check-install.sh" "$root/build"

"$root/scripts/fuzz.sh"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPAKUMA_SANITIZE=ON -DPAKUMA_BUILD_BENCH=OFF
ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$(nproc)"

# Only the threaded tests' programs are built here, to keep the run short.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/tests/tsan.supp"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DPAKUMA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAKUMA_SANITIZE_THREAD=ON -DPAKUMA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$(nproc)" --target threaded_tests window_faces_tests face_cache_test render_worker_test
ctest --test-dir "$root/build-tsan" --output-on-failure -j"$(nproc)" -L threaded
