#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's configure (nothing is built, about a second): the environment's CPPFLAGS and
# CXXFLAGS reach every compile, g++ before 13 gets -Wno-restrict and nothing else does, and
# Debian's layout puts the game in games, the server in bin and its settings in /etc, the
# HTTP module in the multiarch library folder, and the manual page says so.
# Usage: layout_test.sh SOURCE_DIR CXX_COMPILER
set -eu
source=$1
compiler=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/numora-layout-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "layout_test: $*" >&2; exit 1; }

CPPFLAGS="-D_FORTIFY_SOURCE=2 -DNUMORA_LAYOUT_TEST_CPPFLAG" CXXFLAGS="-fstack-protector-strong" \
  cmake -S "$source" -B "$scratch/build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF \
  -DNUMORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DNUMORA_GAME_BINDIR=games \
  >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; fail "configure failed"; }
build="$scratch/build"
commands="$build/compile_commands.json"

total=$(grep -c '"command":' "$commands")
for flag in -DNUMORA_LAYOUT_TEST_CPPFLAG -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  [ "$(grep -c -- "$flag" "$commands")" -eq "$total" ] || fail "$flag is not on every one of the $total compiles"
done
id=$(grep -h 'set(CMAKE_CXX_COMPILER_ID ' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | sed 's/.*"\(.*\)".*/\1/')
version=$(grep -h 'set(CMAKE_CXX_COMPILER_VERSION ' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | sed 's/.*"\(.*\)".*/\1/')
restricts=$(grep -c -- '-Wno-restrict' "$commands" || true)
if [ "$id" = GNU ] && [ "${version%%.*}" -lt 13 ]; then
  [ "$restricts" -eq "$total" ] || fail "g++ $version needs -Wno-restrict on every compile"
else
  [ "$restricts" -eq 0 ] || fail "$id $version gets -Wno-restrict, which only g++ before 13 needs"
fi

manifest="$build/cmake_install.cmake"
grep -qF '"${CMAKE_INSTALL_PREFIX}/games" TYPE EXECUTABLE FILES "'"$build"'/numora"' "$manifest" ||
  fail "the game is not installed in games"
grep -qF '"${CMAKE_INSTALL_PREFIX}/bin" TYPE EXECUTABLE FILES "'"$build"'/numora-server"' "$manifest" ||
  fail "the server is not installed in bin"
# With the /usr prefix the settings belong in /etc, not /usr/etc (the FHS; lintian's
# FSSTND-dir-in-usr error).
grep -qF 'file(INSTALL DESTINATION "/etc" TYPE FILE FILES "'"$source"'/data/server/numora-server.conf")' "$manifest" ||
  fail "the server's settings are not installed in /etc"
multiarch=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
# Compiled in as the JSON of a shell-quoted define: NUMORA_ASSETS_FROM_BINDIR=\\\"../share/numora\\\"
grep -qF 'NUMORA_ASSETS_FROM_BINDIR=\\\"../share/numora\\\"' "$commands" ||
  fail "the game in games does not look for its assets in ../share/numora"
grep -qF "NUMORA_HTTP_MODULE_FROM_BINDIR=\\\\\\\"../$multiarch/numora/numora-http.so\\\\\\\"" "$commands" ||
  fail "the game in games does not look for its module in ../$multiarch/numora"
page=$(sed 's/\\-/-/g' "$build/numora.6")
grep -qF "/usr/$multiarch/numora/numora-http.so" <<<"$page" || fail "the manual page does not name /usr/$multiarch/numora"
echo "layout_test: flags and Debian's layout as configured ($id $version, libdir $multiarch)"
