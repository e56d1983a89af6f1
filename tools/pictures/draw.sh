#!/bin/sh
# Redraws every picture in data/pictures/ and the application icon in data/icons/
# from tools/pictures/.
# Usage: tools/pictures/draw.sh [build folder]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build"}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
ninja -C "$build" -j1 langhe-draw-pictures
QT_QPA_PLATFORM=offscreen "$build/src/langhe-draw-pictures" "$root/data/pictures" "$root/data/icons"
