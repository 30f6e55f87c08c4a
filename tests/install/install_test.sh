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

# The prefix the build was configured for: the manual page names its folders.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
# The game's folder (bin, or games for Debian) and the server's.
game_bin=$(sed -n 's/^NUMORA_GAME_BINDIR:STRING=//p' "$build/CMakeCache.txt")
server_bin=$(sed -n 's/^CMAKE_INSTALL_BINDIR:PATH=//p' "$build/CMakeCache.txt")
DESTDIR="$scratch/stage" cmake --install "$build" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
# Somewhere the build and source folders are not.
cp -a "$scratch/stage" "$scratch/moved"
root="$scratch/moved$prefix"

app_id=io.github.numora.Numora
desktop="share/applications/$app_id.desktop"
for file in "$game_bin/numora" "$server_bin/numora-server" share/numora/Groundwork/Localization/EN.json \
    share/numora/Groundwork/Localization/RU.json share/numora/Numora/Colors/ColorsMeta.json \
    share/numora/Numora/Icon/numora.png "$desktop" share/icons/hicolor/scalable/apps/numora.svg share/man/man6/numora.6 \
    share/doc/numora/README.md share/doc/numora/NEWS share/doc/numora/drive.md share/doc/numora/server.md share/doc/numora/class.md \
    share/doc/numora/numora_drive.py share/numora/python/numora_drive.py \
    share/bash-completion/completions/numora share/bash-completion/completions/numora-server \
    share/numora-server/teach/index.html share/numora-server/teach/teach.js share/numora-server/teach/icon.svg; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done
# No made-up address ships: a build without addresses has none.
if grep -rlI 'numora\.example' "$root" >"$scratch/placeholders"; then
  fail "placeholder addresses in: $(tr '\n' ' ' <"$scratch/placeholders")"
fi
grep -q "^Numora $("$root/$game_bin/numora" --version | sed -n 's/^numora //p') " "$root/share/doc/numora/NEWS" ||
  fail "NEWS has no entry for this version"
# The driver's client imports as a module from the documented folder.
PYTHONPATH="$root/share/numora/python" python3 -c 'import numora_drive; numora_drive.Drive' ||
  fail "the installed Python client does not import"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/numora.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  file "$icon" | grep -q "$size x $size" || fail "the ${size}px icon is $(file -b "$icon")"
done
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml) || fail "no metainfo"
if [ -z "${NUMORA_DEVELOP_BUILD:-}" ] && [ -e "$root/share/numora/kit" ]; then
  fail "the gallery's development pictures were installed"
fi

desktop-file-validate "$root/$desktop" || fail "desktop-file-validate"
# The desktop entry's file name is the component's id, and the metainfo launches it.
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
grep -q "<release version=\"$(sed -n 's/^numora //p' <<<"$("$root/$game_bin/numora" --version)")\"" "$metainfo" ||
  fail "the metainfo's release is not the program's version"
grep -q "^Icon=numora$" "$root/$desktop" || fail "the desktop entry names another icon"

man_page="$root/share/man/man6/numora.6"
page=$(MANWIDTH=80 man --warnings -l "$man_page" 2>"$scratch/man.log") || fail "man -l: $(cat "$scratch/man.log")"
[ ! -s "$scratch/man.log" ] || fail "man --warnings: $(cat "$scratch/man.log")"
grep -q "NUMORA_ASSETS" <<<"$page" || fail "the manual page does not describe NUMORA_ASSETS"
if command -v mandoc >/dev/null; then
  mandoc -Tlint -Wwarning "$man_page" >"$scratch/mandoc.log" 2>&1 || fail "mandoc -Tlint: $(cat "$scratch/mandoc.log")"
fi
# It names the installed places: the HTTP module in the (multiarch) library folder, the
# documentation and the Python client.
module=$(cd "$root" && ls lib*/*/numora/numora-http.so lib*/numora/numora-http.so 2>/dev/null | head -1)
[ -n "$module" ] || fail "the HTTP module was not installed"
for place in "$prefix/$module" "$prefix/share/doc/numora/drive.md" "$prefix/share/numora/python/numora_drive.py"; do
  grep -qF -- "$place" <<<"$(sed 's/\\-/-/g' "$man_page")" || fail "the manual page does not name $place"
done
grep -q '@NUMORA_' "$man_page" && fail "the manual page has unfilled places: $(grep -o '@NUMORA_[A-Z_]*@' "$man_page" | head -1)"

# No folder of the building machine is compiled into the program's data. A sanitizer build
# is never shipped, and its checks keep the compiler's own file names for their reports.
if [ "${NUMORA_SANITIZE:-0}" != "1" ] && readelf -p .rodata "$root/$game_bin/numora" | grep -qF "$source"; then
  fail "the program holds the source folder's path ($source)"
fi

# The installed game finds its assets next to itself, plays and draws.
play="$scratch/play"
printf '%s\n' '{"cmd":"hello"}' '{"cmd":"advance","seconds":3}' '{"cmd":"tap","handler":"MainMenuUIC.OnQuizPressed"}' \
  '{"cmd":"advance","seconds":2}' "{\"cmd\":\"screenshot\",\"file\":\"$play/quiz.png\"}" '{"cmd":"quit"}' |
  env -u NUMORA_ASSETS "$root/$game_bin/numora" drive --seed 4 --data-dir "$play/data" >"$scratch/drive.out" 2>&1 ||
  { cat "$scratch/drive.out"; fail "the installed driver failed"; }
[ "$(grep -c '"ok":true' "$scratch/drive.out")" -eq 6 ] || { cat "$scratch/drive.out"; fail "a request failed"; }
file "$play/quiz.png" | grep -q "PNG image data, 1080 x 1920" || fail "no screenshot"

# The HTTP stack is not linked into the game: the installed game loads it from its private
# library folder only when a server is configured, and says so when it cannot.
module="$root/$module"
if ldd "$root/$game_bin/numora" | grep -qE 'libssl|libcpp-httplib'; then
  fail "the game links the HTTP stack: $(ldd "$root/$game_bin/numora" | grep -E 'libssl|libcpp-httplib')"
fi
with_server() {
  printf '%s\n' '{"cmd":"hello"}' '{"cmd":"quit"}' |
    env -u NUMORA_ASSETS "$root/$game_bin/numora" drive --server http://127.0.0.1:9 --data-dir "$play/server-$1" >"$scratch/server-$1.out" 2>&1 ||
    { cat "$scratch/server-$1.out"; fail "the installed driver failed with a server ($1)"; }
}
with_server module
if grep -q "leaderboards are unavailable" "$scratch/server-module.out"; then
  cat "$scratch/server-module.out"; fail "the installed game did not load its HTTP module"
fi
mv "$module" "$module.away"
with_server none
grep -q "leaderboards are unavailable" "$scratch/server-none.out" || fail "a missing HTTP module went unreported"
# The installed server finds the teacher's page beside it, wherever the tree was moved.
python3 - "$root/$server_bin/numora-server" "$scratch/teach.db" <<'PY' || fail "the installed server does not serve /teach"
import re, subprocess, sys, urllib.request
server = subprocess.Popen([sys.argv[1], "--listen", "127.0.0.1:0", "--db", sys.argv[2], "--no-access-log"],
                          stdout=subprocess.PIPE, text=True)
try:
    port = re.search(r":(\d+) \(", server.stdout.readline()).group(1)
    page = urllib.request.urlopen(f"http://127.0.0.1:{port}/teach/").read().decode()
    sys.exit(0 if "/teach/teach.js" in page else 1)
finally:
    server.terminate()
    server.wait()
PY
echo "install_test: staged, moved, validated and played"
