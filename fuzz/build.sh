#!/usr/bin/env bash
# Configures and builds the fuzz targets and the fault-injection run with clang into
# $HYPLAM_BUILD/fuzz/cmake; prints that directory. Quiet unless the build fails.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${HYPLAM_BUILD:-$ROOT/build}/fuzz/cmake
# shellcheck source=tools/lib.sh
. "$ROOT/tools/lib.sh"
CC=clang CXX=clang++ cmake_tree fuzz "$ROOT/fuzz" "$BUILD"
echo "$BUILD"
