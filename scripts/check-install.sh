#!/usr/bin/env bash
# Checks what a user gets from a build tree (check-install.sh BUILD_DIR):
# `cmake --install` into a scratch folder, the desktop entry and AppStream
# metainfo through their validators, the manual pages and the bash completion
# against --help, then the .deb from cpack -- lintian, its control fields, its
# files, and the extracted pakuma-render and pakuma answering --version. The
# package is never installed on this machine.
set -euo pipefail
build="$(cd "$1" && pwd)"
id=example.pakuma.Pakuma
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

expected=(
  usr/bin/pakuma
  usr/bin/pakuma-render
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/16x16/apps/$id.png
  usr/share/icons/hicolor/32x32/apps/$id.png
  usr/share/icons/hicolor/48x48/apps/$id.png
  usr/share/icons/hicolor/256x256/apps/$id.png
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/pakuma.1.gz
  usr/share/man/man1/pakuma-render.1.gz
  usr/share/bash-completion/completions/pakuma-render
  usr/share/doc/pakuma/copyright
  usr/share/doc/pakuma/changelog.gz
)

# Every expected file, and nothing else (no libraries, headers or tests).
check_tree() {
  local root="$1" what="$2"
  for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "$what lacks $f"
  done
  local extra
  extra="$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
           comm -23 - <(printf '%s\n' "${expected[@]}" | sort))"
  [ -z "$extra" ] || fail "$what holds unexpected files: $extra"
}

# The installed programs answer at once, and the window program opens no
# window for it: no display is reachable.
check_programs() {
  local bin="$1" version
  version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$bin/pakuma-render" --version)"
  [ "$version" = "pakuma-render $2" ] || fail "pakuma-render --version said: $version"
  version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$bin/pakuma" --version)"
  [ "$version" = "pakuma $2" ] || fail "pakuma --version said: $version"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$bin/pakuma" --help | grep -q preset.ini ||
    fail "pakuma --help does not say where the presets are"
}

project_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/destdir" "cmake --install"
check_programs "$work/destdir/usr/bin" "$project_version"

# desktop-file-validate exits 0 on some errors, so any output is a failure.
out="$(desktop-file-validate "$work/destdir/usr/share/applications/$id.desktop" 2>&1)" || true
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$work/destdir/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$work/destdir/usr/share/metainfo/$id.metainfo.xml"; fail "appstreamcli validate"; }
for page in pakuma pakuma-render; do
  out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/destdir/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$out" ] || fail "man page $page: $out"
done

# Every option --help shows is in the manual page and completes in bash.
render="$work/destdir/usr/bin/pakuma-render"
options="$(env -u DISPLAY "$render" --help | sed -nE 's/^ +(-[^ ].*[^ ]) {2,}.*$/\1/p; s/^ +(-[^ ]*( <[^>]*>)?)$/\1/p' |
           grep -oE -- '--[a-z][a-z0-9-]*')"
[ -n "$options" ] || fail "no options found in pakuma-render --help"
page="$(zcat "$work/destdir/usr/share/man/man1/pakuma-render.1.gz")"
for option in $options; do
  grep -qF -- "\\-\\-${option#--}" <<<"$page" || fail "man page pakuma-render lacks $option"
done
for page in pakuma pakuma-render; do
  for variable in XDG_DATA_HOME XDG_CONFIG_HOME; do
    zgrep -q "^\.B $variable\$" "$work/destdir/usr/share/man/man1/$page.1.gz" || fail "man page $page lacks $variable"
  done
done
completed="$(PATH="$work/destdir/usr/bin:$PATH" bash -c '
  source "$1"
  [ "$(complete -p pakuma-render)" = "complete -F _pakuma_render pakuma-render" ] || exit 1
  COMP_WORDS=(pakuma-render --smo); COMP_CWORD=1; _pakuma_render pakuma-render --smo pakuma-render
  printf "%s\n" "${COMPREPLY[@]}"
  COMP_WORDS=(pakuma-render --total-height ""); COMP_CWORD=2; _pakuma_render pakuma-render "" --total-height
  echo "numbers: ${#COMPREPLY[@]}"' _ "$work/destdir/usr/share/bash-completion/completions/pakuma-render")" ||
  fail "the bash completion does not load"
[ "$completed" = $'--smooth\nnumbers: 0' ] || fail "the bash completion gave: $completed"
grep -qx 'StartupWMClass=pakuma' "$work/destdir/usr/share/applications/$id.desktop" ||
  fail "the desktop entry lacks StartupWMClass=pakuma"

rm -f "$build"/pakuma_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb="$(ls "$build"/pakuma_*.deb)"
# Any error or warning fails; informational tags are only shown.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian found faults in $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libgif7 liblcms2-2 libgs-common libwebp7 libtiff6 libc6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$project_version" ] || fail "package version is not $project_version"
dpkg-deb -x "$deb" "$work/deb"
check_tree "$work/deb" "the package"
check_programs "$work/deb/usr/bin" "$project_version"
echo "check-install: $(basename "$deb") ok; Depends: $depends"
