# Shared by scripts/play and scripts/test: installs what the build needs, then configures
# and builds incrementally. Sourced, not run.

NUMORA_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  fonts-dejavu-core nlohmann-json3-dev libssl-dev libicu-dev libsqlite3-dev libcli11-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcpp-httplib-dev libpq-dev)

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

numora_install() {
  local missing
  missing=$(numora_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local line="apt-get update && apt-get install -y --no-install-recommends $missing"
  echo "numora: installing Debian packages: $missing"
  if [ "$(id -u)" -eq 0 ]; then
    (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing) || {
      echo "numora: package installation failed; run: $line" >&2; exit 1; }
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    (sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing) || {
      echo "numora: package installation failed; run: sudo $line" >&2; exit 1; }
  else
    echo "numora: missing Debian packages. Install them as root with:" >&2
    echo "  $line" >&2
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
