#!/usr/bin/env bash
# The lexicon's tools: compiler, native word-path tool and derivation (unit tests), 'check' on
# a fixture of faults against its expected report and on the shipped source, and the shipped
# lexicon's figures on the held-out words against their targets.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
LEX=$ROOT/lexicon
failed=0
fail() { echo "lexicon_tools: FAIL: $*" >&2; failed=1; }

# Without the division list nothing below means anything: one line says so.
DATA=$(python3 "$LEX/words.py") || exit 1

OUT=$("$LEX/lexicon.sh" tools) || { echo "lexicon_tools: cannot build the native tools" >&2; exit 1; }
export LEXEVAL=$OUT/lexeval

# A missing or changed division list: the tools that read it stop with one line naming it.
S=$(mktemp -d "${TMPDIR:-/tmp}/lexicon-tools.XXXXXX")
trap 'rm -rf "$S"' EXIT
head -n 1000 "$DATA" >"$S/changed.txt"
cp "$LEX/hyplam-lexicon.txt" "$S/source.txt"
tool() {
    case $1 in
        words.py) python3 "$LEX/words.py" ;;  # what the scripts ask for the list's path
        report) "$LEX/lexicon.sh" report --no-speed ;;
        build) "$LEX/lexicon.sh" build "$S/source.txt" ;;
    esac
}
for data in "$S/missing.txt" "$S/changed.txt"; do
    for t in words.py report build; do
        rc=0
        LEXICON_DATA=$data tool $t >/dev/null 2>"$S/err" || rc=$?
        if [ $rc -eq 0 ] || [ "$(wc -l <"$S/err")" -ne 1 ] || ! grep -q "^lexicon: .*$data" "$S/err"; then
            fail "$t with $(basename "$data"): exit $rc, stderr: $(head -5 "$S/err")"
        fi
    done
done
cmp -s "$S/source.txt" "$LEX/hyplam-lexicon.txt" || fail "build without the list changed its source"

python3 "$LEX/tests/test_tools.py" || fail "unit tests of the tools"

got=$(cd "$LEX/tests" && python3 ../lexicon.py check check_faults.txt)
[ $? -eq 1 ] || fail "check: a lexicon with faults must give exit status 1"
diff -u "$LEX/tests/check_faults.expected" <(echo "$got") || fail "check: report of check_faults.txt"

python3 "$LEX/lexicon.py" check >/dev/null || fail "check: the shipped source has problems"

"$LEX/lexicon.sh" report --no-speed --targets --top 0 | tail -1 >&2 ||
    fail "report: the shipped lexicon misses its targets on the held-out words"

exit $failed
