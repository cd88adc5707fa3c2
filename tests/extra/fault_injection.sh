#!/usr/bin/env bash
# Every block allocation and growth, and every read at each piece size, failed in turn while
# loading a lexicon of a few hundred entries (see fuzz/fault_injection.cpp).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BIN=$("$ROOT/fuzz/build.sh")
exec "$BIN/fault_injection"
