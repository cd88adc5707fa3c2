#!/usr/bin/env bash
# ./hyplam test, after the builds, in its Wine session: the native tests, the Windows tests
# under Wine, and every script of tests/extra/. Runs them all and names the ones that failed.
set -uo pipefail
: "${HYPLAM_ROOT:?} ${HYPLAM_BUILD:?} ${WINEPREFIX:?} ${DISPLAY:?run by ./hyplam test}"
JOBS=$(nproc)

log() { echo "hyplam: $*" >&2; }

failed=()
log "native tests"
ctest --test-dir "$HYPLAM_BUILD/native" -j "$JOBS" --output-on-failure || failed+=("native tests")
log "Windows tests under Wine"
ctest --test-dir "$HYPLAM_BUILD/win32" -j "$JOBS" --output-on-failure --timeout 300 || failed+=("Windows tests")
for extra in "$HYPLAM_ROOT"/tests/extra/*.sh; do
    [ -f "$extra" ] || continue
    log "$(basename "$extra")"
    # A hung script must not hold the whole run: each gets 15 minutes at most.
    timeout --kill-after=30 900 bash "$extra" </dev/null || failed+=("$(basename "$extra")")
done
if [ ${#failed[@]} -gt 0 ]; then
    log "FAILED: ${failed[*]}"
    exit 1
fi
log "all tests passed"
