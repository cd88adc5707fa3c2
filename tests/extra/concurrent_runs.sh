#!/usr/bin/env bash
# ./hyplam hyphenate run several at once in one checkout, as a user may: every run gives the
# whole, correct output; a run that is killed, or whose Wine server is killed under it, fails
# and leaves no process behind. Runs in ./hyplam test, on a scratch copy of its prefix, so
# that the runs share a Wine session of their own that starts cold.
set -uo pipefail

ROOT=${HYPLAM_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
BUILD=${HYPLAM_BUILD:-$ROOT/build}
: "${WINEPREFIX:?run inside a Wine session (./hyplam test)}"
# shellcheck source=tools/lib.sh
. "$ROOT/tools/lib.sh"
passed=0 failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

S=$(mktemp -d "${TMPDIR:-/tmp}/concurrent.XXXXXX")
finish() { scratch_prefix_end; umount -l "$S/ro-build" 2>/dev/null; rm -rf "$S"; }
trap finish EXIT
scratch_prefix "$S"
wineserver -k 2>/dev/null  # the runs find no server: the first of them start one
wineserver -w 2>/dev/null

# A text long enough that the runs overlap; marks that the text does not hold.
for _ in $(seq 400); do cat "$ROOT/tests/hyphenate/text.txt"; done >"$S/text.txt"
HYPHENATE=("$ROOT/hyplam" hyphenate --mark '|')

# --- Rounds of runs at once: the first on a cold session -----------------------------------
RUNS=4
for round in 1 2 3; do
    for i in $(seq $RUNS); do
        "${HYPHENATE[@]}" "$S/text.txt" >"$S/out.$i" 2>"$S/err.$i" &
        pid[i]=$!
    done
    for i in $(seq $RUNS); do
        rc=0
        wait "${pid[$i]}" || rc=$?
        if [ $rc -ne 0 ] || [ -s "$S/err.$i" ]; then
            fail "round $round, run $i: exit $rc, stderr '$(cat "$S/err.$i")'"
        elif ! cmp -s <(tr -d '|' <"$S/out.$i") "$S/text.txt" || ! grep -q '|' "$S/out.$i"; then
            fail "round $round, run $i: the output is not the marked text ($(wc -c <"$S/out.$i") bytes)"
        elif [ -n "${first:-}" ] && ! cmp -s "$first" "$S/out.$i"; then
            fail "round $round, run $i: the output differs from the first run's"
        else
            passed=$((passed + 1))
            first=${first:-$S/first.out}
            [ -f "$first" ] || cp "$S/out.$i" "$first"
        fi
    done
done

# --- A run that ends early fails; the others go on --------------------------------------------
# Each waits on a FIFO that nobody writes; its module directory names its driver.
driver_of() { pgrep -f -- "HOSTDRV\.exe hyphenate .*--module-dir $S/module-$1\$"; }
waiting_run() {  # waiting_run NAME: starts the run in the background, its pid in RUN
    cp -r "$BUILD/win32/module" "$S/module-$1"
    mkfifo "$S/fifo-$1"
    sleep 60 >"$S/fifo-$1" &
    WRITER=$!
    "${HYPHENATE[@]}" --module-dir "$S/module-$1" <"$S/fifo-$1" >"$S/out-$1" 2>"$S/err-$1" &
    RUN=$!
    for _ in $(seq 100); do  # until the driver is up
        driver_of "$1" >/dev/null && return 0
        sleep 0.1
    done
}
ended() {  # ended NAME WANT_RC: the run's exit code, and none of its processes left
    local rc=0
    wait "$RUN" || rc=$?
    kill "$WRITER" 2>/dev/null
    if [ "$rc" != "$2" ]; then
        fail "$1: exit $rc, expected $2; stderr '$(cat "$S/err-$1")'"
    elif driver_of "$1" >/dev/null; then
        fail "$1: the driver still runs after the run ended"
    else
        passed=$((passed + 1))
    fi
}

waiting_run killed
"${HYPHENATE[@]}" "$S/text.txt" >"$S/out.beside" 2>&1 &
beside=$!
kill -TERM "$RUN"
ended killed 143
if wait "$beside" && cmp -s "$S/out.beside" "$first"; then
    passed=$((passed + 1))
else
    fail "a run beside the killed one: its output is not the others'"
fi

# The server told to stop under a run: it ends the driver, which Wine reports as exit 0.
waiting_run server-stopped
wineserver -k 2>/dev/null
kill "$WRITER"
ended server-stopped 1

# The server killed under a run: its driver, which notices at the end of its input, exits
# with 0, but the run must not. The server's helpers, left without it, are ended here.
waiting_run server-killed
wineserver -k9 2>/dev/null
kill "$WRITER"
ended server-killed 1
for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && kill -9 "${p#/proc/}" 2>/dev/null
done

# --- A read-only build directory that needs no build -----------------------------------------
# As a command of its own (not nested in this test), so that it takes its locks and checks
# the build itself; a read-only bind mount of the build stands for read-only media.
if [ "$(id -u)" -eq 0 ] && mkdir "$S/ro-build" && mount --bind "$BUILD" "$S/ro-build" 2>/dev/null &&
    mount -o remount,ro,bind "$S/ro-build" 2>/dev/null; then
    rc=0
    HYPLAM_OUTER="" HYPLAM_BUILD=$S/ro-build "${HYPHENATE[@]}" "$S/text.txt" >"$S/out.ro" 2>"$S/err.ro" || rc=$?
    if [ $rc -eq 0 ] && cmp -s "$S/out.ro" "$first"; then
        passed=$((passed + 1))
    else
        fail "a read-only build directory: exit $rc, stderr '$(cat "$S/err.ro")'"
    fi
    wineserver -k 2>/dev/null
    umount -l "$S/ro-build"
else
    echo "concurrent_runs: no read-only mount here (needs root); that case is left out"
fi

echo "concurrent_runs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
