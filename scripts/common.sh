# Shared by scripts/run and scripts/test: packages, build folder, environment.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LANGHE_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-translations-l10n libgl-dev
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-wqy-microhei ffmpeg poppler-utils
  unicode-data python3 clang libclang-rt-14-dev
  desktop-file-utils appstream lintian help2man nginx
  at-spi2-core python3-pyatspi
)
# Node may come from another source than Debian (it brings its own npm);
# install Debian's only when the commands are missing.
command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)

# Installs the Debian packages that are missing; apt-get update only if needed.
install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  local generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$BUILD" --parallel "${LANGHE_JOBS:-$(nproc)}"
}

# Keep runtime and cache folders inside the build tree.
headless_env() {
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  # Chromium's sandbox cannot run as root (these machines run as root).
  [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
  export XDG_RUNTIME_DIR="$BUILD/runtime"
  export XDG_CACHE_HOME="$BUILD/cache"
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
}
