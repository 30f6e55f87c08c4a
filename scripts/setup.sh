# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/play and scripts/test: installs what the build needs, then configures
# and builds incrementally. Sourced, not run.

# What building and playing needs (xdg-utils opens the About popup's links); the tests add
# NUMORA_TEST_PACKAGES.
NUMORA_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  fonts-dejavu-core nlohmann-json3-dev libssl-dev libicu-dev libsqlite3-dev libcli11-dev xdg-utils
  libcpp-httplib-dev libpq-dev libboost1.81-dev libsodium-dev
  libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev libspeechd-dev libdbus-1-dev)
# The test frameworks, the X server and tools of the window test, the validators of the
# desktop entry and metainfo, Python for the driver's client, man and mandoc for the manual
# pages, file for the installed pictures, systemd-analyze for the server's unit,
# bash-completion for the completions; the accessibility tests' buses (dbus, at-spi2-core),
# pyatspi, xdotool for their keys and speech-dispatcher for self-voicing.
NUMORA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils desktop-file-utils appstream
  python3 man-db mandoc file systemd bash-completion chromium
  dbus at-spi2-core python3-pyatspi xdotool speech-dispatcher)
# The teacher's page's browser test drives Debian's chromium (above) with playwright-core from
# npm, at the exact version tests/browser/package-lock.json pins, on the machine's Node.js.
# The fuzz targets and the clang sanitizer build (scripts/fuzz, scripts/test): clang 14 and its
# runtime libraries (libFuzzer, the sanitizers).
NUMORA_CLANG_PACKAGES=(clang-14 libclang-rt-14-dev)

numora_missing_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]}"
}

# Installs the missing ones among the packages given. apt's output goes to build/apt.log;
# the terminal gets one line, or the log's end when it fails.
numora_install() {
  local missing
  missing=$(numora_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local install="apt-get install -y --no-install-recommends $missing"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "numora: missing Debian packages: $missing" >&2
      echo "Install them as root, then run this again:" >&2
      echo "  sudo sh -c 'apt-get update && $install'" >&2
      exit 1
    fi
  fi
  local log="$NUMORA_ROOT/build/apt.log"
  mkdir -p "$NUMORA_ROOT/build"
  printf 'numora: installing %s Debian packages (log: build/apt.log) ... ' "$(echo $missing | wc -w)"
  if { "${sudo[@]}" apt-get update && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive $install; } >"$log" 2>&1; then
    echo "done"
  else
    echo "failed"
    tail -n 20 "$log" >&2
    echo "numora: package installation failed (whole log: $log); try: sudo sh -c 'apt-get update && $install'" >&2
    exit 1
  fi
}

# npm ci for tests/browser when its node_modules is missing or was installed from another
# lock file: the only download the browser test needs, never one during a build or a test.
numora_browser_packages() {
  local dir="$NUMORA_ROOT/tests/browser"
  local stamp="$dir/node_modules/.numora-lock"
  if [ -f "$stamp" ] && cmp -s "$stamp" "$dir/package-lock.json"; then
    return 0
  fi
  # A fresh Debian has no Node.js: its own nodejs and npm packages do (Node.js 18 or later).
  [ -x /usr/bin/npm ] && [ -x /usr/bin/node ] || numora_install nodejs npm
  printf 'numora: installing the browser test'"'"'s npm packages (log: build/npm.log) ... '
  mkdir -p "$NUMORA_ROOT/build"
  if PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 /usr/bin/npm ci --prefix "$dir" --no-audit --no-fund \
      >"$NUMORA_ROOT/build/npm.log" 2>&1; then
    cp "$dir/package-lock.json" "$stamp"
    echo "done"
  else
    echo "failed"
    tail -n 20 "$NUMORA_ROOT/build/npm.log" >&2
    exit 1
  fi
}

# numora_build <build-dir> <cmake args...>
numora_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$NUMORA_ROOT" -B "$dir" -G Ninja "$@" || exit 1
  fi
  cmake --build "$dir" || exit 1
}
