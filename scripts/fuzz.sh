#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded time
# (FUZZ_SECONDS, default 60) from the seed corpus. Fails on any crash, hang
# or sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DPAKUMA_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-fuzz" --target ini_fuzz
work="$(mktemp -d)"
# The target's scratch preset files go to a folder of their own (in memory
# where possible, since every save syncs), which must be empty at the end.
scratch="$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$work" "$scratch"' EXIT
cp "$root"/tests/fuzz/corpus/* "$work/"
log="$root/build-fuzz/ini_fuzz.log"
if ! TMPDIR="$scratch" "$root/build-fuzz/tests/fuzz/ini_fuzz" "$work" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$root/build-fuzz/" >"$log" 2>&1; then
  tail -40 "$log"
  echo "fuzz: ini_fuzz found a fault (log: $log)"
  exit 1
fi
if [ -n "$(ls -A "$scratch")" ]; then
  echo "fuzz: ini_fuzz left files behind: $(ls -A "$scratch")"
  exit 1
fi
echo "fuzz: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
echo "fuzz: $(tail -1 "$log"), $(ls "$work" | wc -l) inputs in the corpus, no fault"
