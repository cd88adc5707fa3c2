#!/usr/bin/env bash
# Builds the fuzz targets and runs each for SECONDS (default 60), all at once, one process
# per target. Prints per target the executions, coverage (libFuzzer's cov/ft) and crashes,
# then one summary line. A crash (or leak, timeout, out-of-memory) exits 1; its reproducer
# is kept under $HYPLAM_BUILD/fuzz/crashes/<target>/ and its path printed. The corpus each
# target grows is kept under $HYPLAM_BUILD/fuzz/corpus/<target>/ for the next run.
#
#   fuzz/run.sh [SECONDS]
#   reproduce: $HYPLAM_BUILD/fuzz/cmake/<target>_fuzz <reproducer>
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${HYPLAM_BUILD:-$ROOT/build}/fuzz
SECS=${1:-60}
case "$SECS" in '' | *[!0-9]*) echo "usage: fuzz/run.sh [SECONDS]" >&2; exit 2 ;; esac

BIN=$("$ROOT/fuzz/build.sh")

FUZZ_ROOT=$ROOT
# shellcheck source=fuzz/targets.sh
. "$ROOT/fuzz/targets.sh"
targets=("${fuzz_targets[@]}")

artifacts() { find "$OUT/crashes/$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort; }

declare -A pid before
for t in "${targets[@]}"; do
    mkdir -p "$OUT/corpus/$t" "$OUT/crashes/$t" "$OUT/logs"
    before[$t]=$(artifacts "$t")
    # New units go into the first corpus directory; the committed seeds stay as they are.
    mapfile -t options < <(fuzz_options "$t" "$OUT/crashes/$t")
    "$BIN/${t}_fuzz" -max_total_time="$SECS" "${options[@]}" \
        "$OUT/corpus/$t" "$(fuzz_seeds "$t")" >"$OUT/logs/$t.log" 2>&1 &
    pid[$t]=$!
done

total_execs=0 total_crashes=0 rc=0
for t in "${targets[@]}"; do
    status=0
    wait "${pid[$t]}" || status=$?
    log=$OUT/logs/$t.log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
    units=$(find "$OUT/corpus/$t" -type f | wc -l)
    new=$(comm -13 <(printf '%s\n' "${before[$t]}") <(artifacts "$t") | sed '/^$/d' || true)
    crashes=$(printf '%s' "$new" | grep -c . || true)
    if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
        crashes=1  # failed without a reproducer: show the log
        echo "fuzz: $t exited with $status without a reproducer; log $log" >&2
        tail -20 "$log" >&2
    fi
    printf '%-22s %10s executions, %s, %s corpus units, %s crashes\n' \
        "$t:" "${execs:-0}" "${cov:-cov: ? ft: ?}" "$units" "$crashes"
    if [ -n "$new" ]; then
        while read -r f; do
            echo "  reproducer: $f"
            echo "  rerun with: $BIN/${t}_fuzz $f"
        done <<<"$new"
        grep -m1 -E 'check failed|ERROR: (Address|Undefined|Leak)Sanitizer|runtime error|ERROR: libFuzzer' "$log" |
            sed 's/^/  /' || true
    fi
    total_execs=$((total_execs + ${execs:-0}))
    total_crashes=$((total_crashes + crashes))
    [ "$crashes" -eq 0 ] || rc=1
done
echo "fuzz: ${#targets[@]} targets, $total_execs executions, $total_crashes crashes"
exit $rc
