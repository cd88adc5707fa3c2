#!/usr/bin/env bash
# The lexicon's tools: compiler, native word-path tool and derivation (unit tests), 'check' on
# a fixture of faults against its expected report and on the shipped source, and the shipped
# lexicon's figures on the held-out words against their targets.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
LEX=$ROOT/lexicon
failed=0
fail() { echo "lexicon_tools: FAIL: $*" >&2; failed=1; }

OUT=$("$LEX/lexicon.sh" tools) || { echo "lexicon_tools: cannot build the native tools" >&2; exit 1; }
export LEXEVAL=$OUT/lexeval

python3 "$LEX/tests/test_tools.py" || fail "unit tests of the tools"

got=$(cd "$LEX/tests" && python3 ../lexicon.py check check_faults.txt)
[ $? -eq 1 ] || fail "check: a lexicon with faults must give exit status 1"
diff -u "$LEX/tests/check_faults.expected" <(echo "$got") || fail "check: report of check_faults.txt"

python3 "$LEX/lexicon.py" check >/dev/null || fail "check: the shipped source has problems"

"$LEX/lexicon.sh" report --no-speed --targets --top 0 | tail -1 >&2 ||
    fail "report: the shipped lexicon misses its targets on the held-out words"

exit $failed
