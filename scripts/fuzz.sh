#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 60) from its seed corpus in tests/fuzz/corpus/<name>:
# ini_fuzz (preset files) and face_fuzz (face images). Fails on any crash,
# hang, sanitizer report, run past the memory limit, or file left behind.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DPAKUMA_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-fuzz" --target ini_fuzz face_fuzz

work=""
scratch=""
trap 'rm -rf "$work" "$scratch"' EXIT

# run_target NAME MAX_LEN RSS_LIMIT_MB MALLOC_LIMIT_MB
run_target() {
  local name="$1" max_len="$2" rss="$3" malloc="$4" log
  work="$(mktemp -d)"
  # Each target's scratch files go to a folder of their own (in memory where
  # possible, since every preset save syncs), which must be empty at the end.
  scratch="$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
  cp "$root/tests/fuzz/corpus/$name"/* "$work/"
  log="$root/build-fuzz/${name}_fuzz.log"
  if ! TMPDIR="$scratch" "$root/build-fuzz/tests/fuzz/${name}_fuzz" "$work" -max_total_time="$seconds" \
      -max_len="$max_len" -timeout=10 -rss_limit_mb="$rss" -malloc_limit_mb="$malloc" \
      -artifact_prefix="$root/build-fuzz/" >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz: ${name}_fuzz found a fault (log: $log)"
    exit 1
  fi
  if [ -n "$(ls -A "$scratch")" ]; then
    echo "fuzz: ${name}_fuzz left files behind: $(ls -A "$scratch")"
    exit 1
  fi
  echo "fuzz: ${name}_fuzz $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
  echo "fuzz: ${name}_fuzz $(tail -1 "$log"), $(ls "$work" | wc -l) inputs in the corpus, no fault"
  rm -rf "$work" "$scratch"
}

run_target ini 4096 4096 4096
# Faces of a few kilobytes: no single allocation may reach 512 MiB.
run_target face 8192 2048 512
