#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder as a package build would (DESTDIR), copies the
# staged tree elsewhere (so neither the build nor the source folder is near), and checks
# what a distribution checks: the files and their places, the desktop entry and the
# metainfo validators, the manual page, and that the installed game plays and draws.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/numora-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
# Somewhere the build and source folders are not.
mkdir "$scratch/moved"
cp -a "$scratch/stage/usr" "$scratch/moved/usr"
root="$scratch/moved/usr"

for file in bin/numora share/numora/Groundwork/Localization/EN.json share/numora/Groundwork/Localization/RU.json \
    share/numora/Numora/Colors/ColorsMeta.json share/numora/Numora/Icon/numora.png share/applications/numora.desktop \
    share/icons/hicolor/scalable/apps/numora.svg share/man/man6/numora.6; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/numora.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  file "$icon" | grep -q "$size x $size" || fail "the ${size}px icon is $(file -b "$icon")"
done
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml) || fail "no metainfo"
if [ -z "${NUMORA_DEVELOP_BUILD:-}" ] && [ -e "$root/share/numora/kit" ]; then
  fail "the gallery's development pictures were installed"
fi

desktop-file-validate "$root/share/applications/numora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
grep -q "<release version=\"$(sed -n 's/^numora //p' <<<"$("$root/bin/numora" --version)")\"" "$metainfo" ||
  fail "the metainfo's release is not the program's version"
grep -q "^Icon=numora$" "$root/share/applications/numora.desktop" || fail "the desktop entry names another icon"

page=$(MANWIDTH=80 man -l "$root/share/man/man6/numora.6" 2>&1) || fail "man -l: $page"
grep -q "NUMORA_ASSETS" <<<"$page" || fail "the manual page does not describe NUMORA_ASSETS"

# No folder of the building machine is compiled into the program's data. A sanitizer build
# is never shipped, and its checks keep the compiler's own file names for their reports.
if [ "${NUMORA_SANITIZE:-0}" != "1" ] && readelf -p .rodata "$root/bin/numora" | grep -qF "$source"; then
  fail "the program holds the source folder's path ($source)"
fi

# The installed game finds its assets next to itself, plays and draws.
play="$scratch/play"
printf '%s\n' '{"cmd":"hello"}' '{"cmd":"advance","seconds":3}' '{"cmd":"tap","handler":"MainMenuUIC.OnQuizPressed"}' \
  '{"cmd":"advance","seconds":2}' "{\"cmd\":\"screenshot\",\"file\":\"$play/quiz.png\"}" '{"cmd":"quit"}' |
  env -u NUMORA_ASSETS "$root/bin/numora" drive --seed 4 --data-dir "$play/data" >"$scratch/drive.out" 2>&1 ||
  { cat "$scratch/drive.out"; fail "the installed driver failed"; }
[ "$(grep -c '"ok":true' "$scratch/drive.out")" -eq 6 ] || { cat "$scratch/drive.out"; fail "a request failed"; }
file "$play/quiz.png" | grep -q "PNG image data, 1080 x 1920" || fail "no screenshot"

# The HTTP stack is not linked into the game: the installed game loads it from its private
# library folder only when a server is configured, and says so when it cannot.
module=$(ls "$root"/lib*/*/numora/numora-http.so "$root"/lib*/numora/numora-http.so 2>/dev/null | head -1)
[ -n "$module" ] || fail "the HTTP module was not installed"
if ldd "$root/bin/numora" | grep -qE 'libssl|libcpp-httplib'; then
  fail "the game links the HTTP stack: $(ldd "$root/bin/numora" | grep -E 'libssl|libcpp-httplib')"
fi
with_server() {
  printf '%s\n' '{"cmd":"hello"}' '{"cmd":"quit"}' |
    env -u NUMORA_ASSETS "$root/bin/numora" drive --server http://127.0.0.1:9 --data-dir "$play/server-$1" >"$scratch/server-$1.out" 2>&1 ||
    { cat "$scratch/server-$1.out"; fail "the installed driver failed with a server ($1)"; }
}
with_server module
if grep -q "leaderboards are unavailable" "$scratch/server-module.out"; then
  cat "$scratch/server-module.out"; fail "the installed game did not load its HTTP module"
fi
mv "$module" "$module.away"
with_server none
grep -q "leaderboards are unavailable" "$scratch/server-none.out" || fail "a missing HTTP module went unreported"
echo "install_test: staged, moved, validated and played"
