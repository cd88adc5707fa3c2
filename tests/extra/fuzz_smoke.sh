#!/usr/bin/env bash
# A short fuzzing run of every target, all at once: fails on any crash, leak, timeout or
# broken invariant, and keeps the reproducer (see fuzz/run.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exec "$ROOT/fuzz/run.sh" "${FUZZ_SMOKE_SECONDS:-25}"
