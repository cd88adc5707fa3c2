#!/usr/bin/env bash
# Configures and builds the fuzz targets and the fault-injection run with clang into
# $HYPLAM_BUILD/fuzz/cmake; prints that directory. Quiet unless the build fails.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${HYPLAM_BUILD:-$ROOT/build}/fuzz/cmake
mkdir -p "$BUILD"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT/fuzz" -B "$BUILD" >"$BUILD/../configure.log" 2>&1 ||
        { cat "$BUILD/../configure.log" >&2; echo "fuzz: configure failed" >&2; exit 1; }
fi
cmake --build "$BUILD" -j "$(nproc)" >"$BUILD/../build.log" 2>&1 ||
    { cat "$BUILD/../build.log" >&2; echo "fuzz: build failed" >&2; exit 1; }
echo "$BUILD"
