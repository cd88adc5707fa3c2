#!/usr/bin/env bash
# A long run of one fuzz target: WORKERS independent fuzzing processes (libFuzzer -jobs and
# -workers), each for EXECUTIONS / WORKERS inputs, sharing one corpus. Prints the total
# executions, executions per second over the wall time, the best cov/ft reached and the
# crashes, and exits 1 on a crash or when fewer executions were made. The binary is copied
# first, so that rebuilding the fuzz tree meanwhile does not touch the running one.
#
#   fuzz/long_run.sh TARGET [EXECUTIONS [WORKERS]]     (defaults 100000000 and 6)
#   output and logs: $HYPLAM_BUILD/fuzz/long/TARGET/
#
# The body is one function, read whole before it runs, so that the checkout can be edited
# during a run of an hour (bash otherwise reads a script as it goes).
set -euo pipefail
long_run() {
    ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    FUZZ_ROOT=$ROOT
    # shellcheck source=fuzz/targets.sh
    . "$ROOT/fuzz/targets.sh"
    t=${1:-}
    execs=${2:-100000000}
    workers=${3:-6}
    if [ -z "$t" ] || [ -z "${fuzz_max_len[$t]:-}" ]; then
        echo "usage: fuzz/long_run.sh TARGET [EXECUTIONS [WORKERS]]; targets: ${fuzz_targets[*]}" >&2
        exit 2
    fi
    BIN=$("$ROOT/fuzz/build.sh")
    DIR=${HYPLAM_BUILD:-$ROOT/build}/fuzz/long/$t
    rm -rf "$DIR/run" "$DIR/crashes"
    mkdir -p "$DIR/run" "$DIR/crashes" "$DIR/corpus"
    cp "$BIN/${t}_fuzz" "$DIR/${t}_fuzz"
    mapfile -t options < <(fuzz_options "$t" "$DIR/crashes")

    start=$(date +%s.%N)
    # Each job writes its own fuzz-N.log into the working directory.
    runs=$(((execs + workers - 1) / workers))
    (cd "$DIR/run" && "$DIR/${t}_fuzz" -jobs="$workers" -workers="$workers" -runs="$runs" "${options[@]}" \
        "$DIR/corpus" "$(fuzz_seeds "$t")" >"$DIR/run/main.log" 2>&1) || true
    end=$(date +%s.%N)

    total=0
    for log in "$DIR"/run/fuzz-*.log; do
        n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        total=$((total + ${n:-0}))
    done
    best=$(grep -ho 'cov: [0-9]* ft: [0-9]*' "$DIR"/run/fuzz-*.log | sort -t' ' -k2,2n -k4,4n | tail -1 || true)
    crashes=$(find "$DIR/crashes" -type f | wc -l)
    awk -v t="$t" -v n="$total" -v s="$start" -v e="$end" -v w="$workers" -v best="${best:-cov: ? ft: ?}" \
        -v c="$crashes" 'BEGIN { printf "%s: %d executions in %.0f s with %d workers, %.0f executions/s, %s, %d crashes\n",
                                 t, n, e - s, w, n / (e - s), best, c }'
    find "$DIR/crashes" -type f -printf '  reproducer: %p\n'
    [ "$crashes" -eq 0 ] && [ "$total" -ge "$execs" ]
}
long_run "$@"
exit
