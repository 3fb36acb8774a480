#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need (game), or that and what
# the tests need (test).
# Idempotent: installs only what is missing, and refreshes the package lists only then.
set -euo pipefail

# What building and playing the game needs (`make run`).
GAME_PACKAGES=(
  # toolchain
  build-essential cmake pkg-config git python3 ca-certificates
  # engine: window, GL ES on Mesa (works offscreen), images, sound, network
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libpng-dev zlib1g-dev libjpeg-dev libopenal-dev libmpg123-dev libcurl4-openssl-dev
  # game: physics, JSON, XML; platform: embedded store
  libbox2d-dev libjsoncpp-dev libxml2-dev libsqlite3-dev
  # the allocator of the game's release build
  libmimalloc-dev
  # resource pack generator: mp3 encoding
  libmp3lame-dev
  # resource pack generator: pictures (Pillow for /usr/bin/python3) and the fonts it renders
  python3-pil fonts-dejavu-core fonts-wqy-microhei
)
# What the tests, fuzz targets and benchmarks need on top (`make test`, `make bench`).
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # benchmarks: the launch's fsyncs and renames are counted from outside the game
  strace
  # fuzz targets (libFuzzer comes with clang)
  clang libclang-rt-14-dev
)

# Usage: install-deps.sh [game|test]   (default: test, which includes the game's packages)
case "${1:-test}" in
  game) PACKAGES=("${GAME_PACKAGES[@]}") ;;
  test) PACKAGES=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [game|test]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
