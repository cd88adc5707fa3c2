#!/usr/bin/env bash
# The structure-aware mutator (lexicon_entries) against libFuzzer's own (lexicon_loader) on
# the same harness: both for SECONDS (default 300) at once, one process each, from the
# loader's seeds into fresh corpora. Each grown corpus is then replayed by the plain
# lexicon_loader binary, so that both are counted by the same instrumentation. Prints per
# target the executions, the fuzzer's own final cov/ft and the replayed corpus's cov/ft.
#
#   fuzz/compare_mutators.sh [SECONDS]      output: $HYPLAM_BUILD/fuzz/compare/
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FUZZ_ROOT=$ROOT
# shellcheck source=fuzz/targets.sh
. "$ROOT/fuzz/targets.sh"
SECS=${1:-300}
case "$SECS" in '' | *[!0-9]*) echo "usage: fuzz/compare_mutators.sh [SECONDS]" >&2; exit 2 ;; esac
BIN=$("$ROOT/fuzz/build.sh")
DIR=${HYPLAM_BUILD:-$ROOT/build}/fuzz/compare
rm -rf "$DIR"
declare -A pid
for t in lexicon_loader lexicon_entries; do
    mkdir -p "$DIR/$t/corpus" "$DIR/$t/crashes"
    mapfile -t options < <(fuzz_options "$t" "$DIR/$t/crashes")
    "$BIN/${t}_fuzz" -max_total_time="$SECS" "${options[@]}" "$DIR/$t/corpus" "$(fuzz_seeds "$t")" \
        >"$DIR/$t/fuzz.log" 2>&1 &
    pid[$t]=$!
done
rc=0
for t in lexicon_loader lexicon_entries; do
    wait "${pid[$t]}" || { echo "compare: $t failed; log $DIR/$t/fuzz.log" >&2; rc=1; }
done
for t in lexicon_loader lexicon_entries; do
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$DIR/$t/fuzz.log" | tail -1)
    own=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$DIR/$t/fuzz.log" | tail -1 || true)
    "$BIN/lexicon_loader_fuzz" -runs=0 "$DIR/$t/corpus" "$(fuzz_seeds "$t")" >"$DIR/$t/replay.log" 2>&1 || rc=1
    replayed=$(grep -o 'INITED cov: [0-9]* ft: [0-9]*' "$DIR/$t/replay.log" | sed 's/INITED //' || true)
    units=$(find "$DIR/$t/corpus" -type f | wc -l)
    printf '%-16s %s s, %10s executions, own %s, corpus of %s units replayed by lexicon_loader: %s\n' \
        "$t:" "$SECS" "${execs:-0}" "${own:-?}" "$units" "${replayed:-?}"
done
exit $rc
