#!/usr/bin/env bash
# Gathers the window's texts from the sources into res/i18n/*.ts, keeping
# the translations already made; run it after changing a text, then
# translate what Qt Linguist shows as unfinished.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -no-obsolete -locations none app about dialogs render platform presets \
  -ts res/i18n/pakuma_de.ts res/i18n/pakuma_fr.ts res/i18n/pakuma_es.ts
