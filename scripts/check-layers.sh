#!/usr/bin/env bash
# Fails when a library includes a header of a layer above it, or when the
# core (everything below the window's libraries, and pakuma-render) includes
# a Qt Widgets header. The layers, lowest first:
#   platform < render < presets < dialogs < about < app
# and cli stands on platform, render and presets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

declare -A may_include=(
  [platform]="platform"
  [render]="platform render"
  [presets]="platform render presets"
  [dialogs]="platform render presets dialogs"
  [about]="platform render presets dialogs about"
  [app]="platform render presets dialogs about app"
  [cli]="platform render presets cli"
)
core="platform render presets cli"
libraries="${!may_include[*]}"

# The Qt Widgets headers by name, from the installed module's folder.
widgets_dir="$(find /usr/include -maxdepth 4 -type d -path '*/qt6/QtWidgets' -print -quit)"
if [[ -z "$widgets_dir" ]]; then
  echo "check-layers: no Qt Widgets headers found" >&2
  exit 2
fi
widget_headers="$(ls "$widgets_dir")"

faults=0
for folder in $libraries; do
  while IFS=: read -r file line text; do
    included="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$text")"
    [[ " $libraries " == *" $included "* ]] || continue
    if [[ " ${may_include[$folder]} " != *" $included "* ]]; then
      echo "$file:$line: $folder may not include from $included (a higher layer)"
      faults=$((faults + 1))
    fi
  done < <(cd "$root" && grep -rnE '^\s*#\s*include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done

for folder in $core; do
  while IFS=: read -r file line text; do
    name="$(sed -E 's/.*#include <(QtWidgets\/)?([^>]+)>.*/\2/' <<<"$text")"
    if [[ "$text" == *QtWidgets* ]] || grep -qxF "$name" <<<"$widget_headers"; then
      echo "$file:$line: the core may not use Qt Widgets ($name)"
      faults=$((faults + 1))
    fi
  done < <(cd "$root" && grep -rnE '^\s*#\s*include <Q' "$folder" --include='*.h' --include='*.cpp' || true)
done

if ((faults > 0)); then
  echo "check-layers: $faults include(s) cross the layers" >&2
  exit 1
fi
echo "check-layers: every library includes only its own layer and those below"
