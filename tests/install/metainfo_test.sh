#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo as a packager's build with real addresses writes it, and as a build without
# any does: both pass appstreamcli (offline: CI has no network), the first with its
# screenshots and links, the second with no address at all.
# Usage: metainfo_test.sh SOURCE_DIR VERSION RELEASE_DATE
set -eu
source=$1
version=$2
date=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/numora-metainfo-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "metainfo_test: $*" >&2; exit 1; }

write() {
  cmake "-DOUTPUT=$scratch/$1.metainfo.xml" "-DPROJECT_VERSION=$version" "-DNUMORA_RELEASE_DATE=$date" "${@:2}" \
    -P "$source/cmake/Metainfo.cmake" || fail "cmake -P cmake/Metainfo.cmake ($1)"
}
validate() {
  # Pedantic notes are shown; an error or a warning fails. The id's capitals are the
  # released id's and stay.
  appstreamcli validate --no-net --pedantic --no-color "$scratch/$1.metainfo.xml" >"$scratch/$1.log" 2>&1 ||
    { cat "$scratch/$1.log"; fail "appstreamcli validate ($1)"; }
  if grep -E '^(E|W):' "$scratch/$1.log"; then
    fail "appstreamcli warns about the $1 metainfo"
  fi
}

write packaged -DNUMORA_HOMEPAGE=https://numora.org -DNUMORA_BUGTRACKER="https://github.com/numora/numora/issues?q=is:open&sort=new" \
  -DNUMORA_SCREENSHOTS_URL=https://numora.org/screenshots
validate packaged
packaged="$scratch/packaged.metainfo.xml"
grep -q '<url type="homepage">https://numora.org</url>' "$packaged" || fail "no homepage"
grep -q '<url type="bugtracker">https://github.com/numora/numora/issues?q=is:open&amp;sort=new</url>' "$packaged" ||
  fail "no bug tracker, or its & is not written &amp;"
[ "$(grep -c '<image type="source" width="1080" height="1920">https://numora.org/screenshots/' "$packaged")" -eq 4 ] ||
  fail "not four screenshots"
[ "$(grep -c '<caption xml:lang="ru">' "$packaged")" -eq 4 ] || fail "a screenshot without its Russian caption"
# Each screenshot is a picture of docs/ (the site serves those).
for picture in $(grep -o 'screenshots/[a-z-]*\.png' "$packaged" | sed 's|screenshots/||'); do
  [ -f "$source/docs/$picture" ] || fail "the screenshot $picture is not in docs/"
done

write bare
validate bare
bare="$scratch/bare.metainfo.xml"
if grep -E '<url|<screenshot|https?://' "$bare"; then
  fail "a build without addresses wrote some"
fi

# Both: the release has its description, the content rating says what the shared boards do.
for file in "$packaged" "$bare"; do
  grep -q "<release version=\"$version\" date=\"$date\">" "$file" || fail "no release $version of $date"
  grep -q '<description>' <<<"$(sed -n '/<releases>/,/<\/releases>/p' "$file")" || fail "a release without a description"
  grep -q '<content_attribute id="social-info">' "$file" || fail "no social-info rating"
  grep -q '<content_attribute id="social-chat">' "$file" || fail "no social-chat rating"
done
echo "metainfo_test: both metainfo files validate"
