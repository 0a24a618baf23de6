#!/usr/bin/env bash
# Starts the window on a virtual X server with the accessibility bus, as a
# screen reader user's session has it, and checks what assistive tools read
# of it (scripts/accessible_tree.py), in English and in German.
# Usage: check-accessibility.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# Inside the X server's and the bus's session: the two runs of the window.
if [ "${1:-}" = --in-session ]; then
  work="$2"
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  status=0
  for locale in C:en de_DE.UTF-8:de; do
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANGUAGE= LC_ALL= LC_MESSAGES= LANG="${locale%%:*}" \
      timeout 60 "$work/pakuma" >"$work/pakuma.log" 2>&1 &
    app=$!
    checked=0
    timeout 60 /usr/bin/python3 "$root/scripts/accessible_tree.py" "${locale##*:}" || checked=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    if [ "$checked" -ne 0 ]; then
      status=1
      [ "$checked" -eq 124 ] && echo "check-accessibility: the reading timed out (${locale%%:*})"
      echo "check-accessibility: the window's output (${locale%%:*}):"
      cat "$work/pakuma.log"
    fi
  done
  exit $status
fi

build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The program in a folder of its own, so that its presets and settings go
# there and nowhere else.
cp "$build/bin/pakuma" "$work/"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$0" --in-session "$work"
