#!/usr/bin/env bash
# ./hyplam hyphenate end to end: tools/hyphenate.sh runs HOSTDRV with the real module under
# Wine (in the session of ./hyplam test). The cases compare stdout, stderr and the exit code
# with golden files in tests/hyphenate/; the module sits beside a fixed test lexicon.
set -uo pipefail

ROOT=${HYPLAM_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
BUILD=${HYPLAM_BUILD:-$ROOT/build}
export HYPLAM_BUILD=$BUILD
G=$ROOT/tests/hyphenate
HYPHENATE=$ROOT/tools/hyphenate.sh
S="$BUILD/hyphenate e2e"  # a blank in the path on purpose
passed=0 failed=0

fail() { echo "FAIL $*"; failed=$((failed + 1)); }

hint='; for Windows-1250 text use --encoding windows-1250'

# A module directory: the built DLL, and a lexicon from the given source lines (or none).
module_dir() {  # DIR [LEXICON_SOURCE | -bad-header]
    mkdir -p "$1"
    cp "$BUILD/win32/module/HYPLAM32.VPH" "$1/"
    case "${2:-}" in
        "") ;;
        -bad-header) printf 'Not a lexicon at all.\r\nne-\r\n' >"$1/HYPLAM.LEX" ;;
        *) python3 "$ROOT/lexicon/compile.py" "$2" "$1/HYPLAM.LEX" ;;
    esac
}

# run NAME EXPECTED_RC EXPECTED_STDOUT_FILE EXPECTED_STDERR -- ARGS...  (stdin: $STDIN)
run() {
    local name=$1 rc_want=$2 out_want=$3 err_want=$4
    shift 5
    local rc=0
    "$HYPHENATE" "$@" <"${STDIN:-/dev/null}" >"$S/out" 2>"$S/err" || rc=$?
    if [ "$rc" != "$rc_want" ]; then
        fail "$name: exit code: expected $rc_want, got $rc; stderr: $(cat "$S/err")"
    elif ! cmp -s "$out_want" "$S/out"; then
        fail "$name: stdout differs from $(basename "$out_want"):"
        diff <(od -c "$out_want") <(od -c "$S/out") | head -10
    elif [ "$(cat "$S/err")" != "$err_want" ]; then
        fail "$name: stderr: expected '$err_want', got '$(cat "$S/err")'"
    else
        passed=$((passed + 1))
    fi
}

rm -rf "$S"
mkdir -p "$S"
M=$S/module
module_dir "$M" "$G/lexicon.txt"
module_dir "$S/no lexicon"
module_dir "$S/bad lexicon" -bad-header
mkdir -p "$S/not a module" && echo "MZ but not really" >"$S/not a module/HYPLAM32.VPH"
: >"$S/empty"
printf 'kniha\nkniha\nkni\xffha\n' >"$S/bad-byte.txt"
printf 'kniha\n\xed\xa0\x80\n' >"$S/surrogate.txt"
printf 'kniha \xc3' >"$S/truncated.txt"
printf 'Ne-ná-vi-dět\n' >"$S/nenavidet.out"
printf 'Ne-ná-vi-dět\nkni-ha\n' >"$S/two-texts.out"
cat "$G/text.out" "$G/words.out" >"$S/text-words.out"
# Windows-1250 in and out.
for name in links.txt links.out words.txt words.dot.out; do
    iconv -f UTF-8 -t CP1250 "$G/$name" >"$S/$name.1250"
done
# Large inputs, read in pieces of 64 KiB: 3000 copies of the text (1.6 MB, so that pieces
# end inside words, characters and tokens, and the output goes out in parts); a token of
# 150 KB and a word of 100 KB, longer than what is held back whole.
repeat() {  # COUNT FILE...: the files, one after the other, COUNT times
    local count=$1
    shift
    for ((k = 0; k < count; k++)); do cat "$@"; done
}
printf '\n' >"$S/newline"
repeat 3000 "$G/text.txt" "$S/newline" >"$S/large.txt"
repeat 3000 "$G/text.out" "$S/newline" >"$S/large.out"
repeat 2000 "$G/links.txt" >"$S/large-links.txt"
repeat 2000 "$G/links.out" >"$S/large-links.out"
printf 'kniha-%.0s' $(seq 25000) >"$S/long-token.txt"
printf 'kni-ha-%.0s' $(seq 25000) >"$S/long-token.out"
{ printf 'na%.0s' $(seq 50000); printf ' kniha\n'; } >"$S/long-word.txt"
{ printf 'na%.0s' $(seq 50000); printf ' kni-ha\n'; } >"$S/long-word.out"
printf 'na%.0s' $(seq 50000) >"$S/long-word-end.txt"  # the next input starts a word of its own
{ cat "$S/long-word-end.txt"; printf 'kni-ha\n'; } >"$S/long-word-end.out"

# The text: punctuation, capitals, compounds, words the module refuses or never sees.
run default           0 "$G/text.out"         "" -- --module-dir "$M" "$G/text.txt"
STDIN=$G/text.txt run stdin 0 "$G/text.out"  "" -- --module-dir "$M"
STDIN=$G/text.txt run stdin-dash 0 "$G/text.out" "" -- --module-dir "$M" -
run soft              0 "$G/text.soft.out"    "" -- --module-dir "$M" --soft "$G/text.txt"
# URLs, e-mail addresses and words in capitals only stay whole; --capitals divides those.
run links             0 "$G/links.out"        "" -- --module-dir "$M" "$G/links.txt"
run links-capitals    0 "$G/links.capitals.out" "" -- --module-dir "$M" --capitals "$G/links.txt"
run two-files         0 "$S/text-words.out"   "" -- --module-dir "$M" "$G/text.txt" "$G/words.txt"
run text-option       0 "$S/nenavidet.out"    "" -- --module-dir "$M" --text "Nenávidět"
run two-texts         0 "$S/two-texts.out"    "" -- --module-dir "$M" --text "Nenávidět" --text kniha
run empty-input       0 "$S/empty"            "" -- --module-dir "$M" "$S/empty"
run large-file        0 "$S/large.out"        "" -- --module-dir "$M" "$S/large.txt"
STDIN=$S/large.txt run large-stdin 0 "$S/large.out" "" -- --module-dir "$M"
run large-links       0 "$S/large-links.out"  "" -- --module-dir "$M" "$S/large-links.txt"
run long-token        0 "$S/long-token.out"   "" -- --module-dir "$M" "$S/long-token.txt"
run long-word         0 "$S/long-word.out"    "" -- --module-dir "$M" "$S/long-word.txt"
run long-word-end     0 "$S/long-word-end.out" "" -- --module-dir "$M" "$S/long-word-end.txt" --text kniha
run dev-null          0 "$S/empty"            "" -- --module-dir "$M" /dev/null
rm -f "$S/fifo" && mkfifo "$S/fifo"
# The writer gives up after a while, so that a driver that never opens the FIFO cannot hang the test.
{ timeout 60 sh -c 'cat "$1" >"$2"' - "$G/text.txt" "$S/fifo" & } 2>/dev/null
run fifo              0 "$G/text.out"         "" -- --module-dir "$M" "$S/fifo"
wait

# Markers and limits; the limits go through VPHYPH_InitLanguage, and only 1..4 is taken.
run mark-dot          0 "$G/words.dot.out"    "" -- --module-dir "$M" --mark "·" "$G/words.txt"
run mark-after-soft   0 "$G/words.dot.out"    "" -- --module-dir "$M" --soft --mark "·" "$G/words.txt"
run before-3          0 "$G/words.before3.out" "" -- --module-dir "$M" --min-before 3 "$G/words.txt"
run before-1-after-4  0 "$G/words.after4.out" "" -- --module-dir "$M" --min-before 1 --min-after 4 "$G/words.txt"
run both-4            0 "$G/words.both4.out"  "" -- --module-dir "$M" --min-before 4 --min-after 4 "$G/words.txt"
run both-1            0 "$G/words.after1.out" "" -- --module-dir "$M" --min-before 1 --min-after 1 "$G/words.txt"
for limit in 0 5 9 -1 2x " 3" ""; do
    for option in --min-before --min-after; do
        run "refused $option '$limit'" 2 "$S/empty" \
            "hyphenate: $option needs a whole number from 1 to 4, not '$limit'" -- --module-dir "$M" $option "$limit"
    done
done

# --encoding windows-1250 for the files, standard input and the output; the marker too.
run encoding-1250     0 "$S/links.out.1250"   "" -- --module-dir "$M" --encoding windows-1250 "$S/links.txt.1250"
STDIN=$S/words.txt.1250 run encoding-1250-stdin 0 "$S/words.dot.out.1250" "" -- \
    --module-dir "$M" --encoding Windows-1250 --mark "·"
run encoding-utf-8    0 "$G/links.out"        "" -- --module-dir "$M" --encoding utf-8 "$G/links.txt"
run encoding-unknown  2 "$S/empty" "hyphenate: --encoding must be utf-8 or windows-1250, not 'latin2'" -- \
    --module-dir "$M" --encoding latin2 "$G/links.txt"
run encoding-marker   2 "$S/empty" "hyphenate: the marker '→' has no Windows-1250 form" -- \
    --module-dir "$M" --encoding windows-1250 --mark "→" "$G/links.txt"
run encoding-text     2 "$S/empty" "hyphenate: --text 'λόγος' has characters that Windows-1250 lacks" -- \
    --module-dir "$M" --encoding windows-1250 --text "λόγος"
run utf-8-for-1250    6 "$S/empty" "hyphenate: $S/links.txt.1250: line 2: not valid UTF-8 (byte 0xE9)${hint}" -- \
    --module-dir "$M" "$S/links.txt.1250"

# Failures: one line on stderr, a distinct exit code, nothing on stdout.
run no-module-dir     3 "$S/empty" "hyphenate: module not found: $S/none/HYPLAM32.VPH" -- \
    --module-dir "$S/none" "$G/words.txt"
run not-a-module      3 "$S/empty" "hyphenate: cannot load the module $S/not a module/HYPLAM32.VPH (system error 193)" -- \
    --module-dir "$S/not a module" "$G/words.txt"
run no-lexicon        4 "$S/empty" "hyphenate: lexicon not loaded: looked for $S/no lexicon/HYPLAM.LEX (no such file)" -- \
    --module-dir "$S/no lexicon" "$G/words.txt"
run bad-lexicon       4 "$S/empty" "hyphenate: lexicon not loaded: looked for $S/bad lexicon/HYPLAM.LEX (the module refused it)" -- \
    --module-dir "$S/bad lexicon" "$G/words.txt"
run missing-file      5 "$S/empty" "hyphenate: cannot read $S/missing.txt: no such file" -- \
    --module-dir "$M" "$G/words.txt" "$S/missing.txt"
run directory-file    5 "$S/empty" "hyphenate: cannot read $S: is a directory" -- --module-dir "$M" "$S"
run invalid-byte      6 "$S/empty" "hyphenate: $S/bad-byte.txt: line 3: not valid UTF-8 (byte 0xFF)${hint}" -- \
    --module-dir "$M" "$G/words.txt" "$S/bad-byte.txt"
run surrogate         6 "$S/empty" "hyphenate: $S/surrogate.txt: line 2: not valid UTF-8 (byte 0xED)${hint}" -- \
    --module-dir "$M" "$S/surrogate.txt"
STDIN=$S/truncated.txt run truncated-stdin 6 "$S/empty" \
    "hyphenate: standard input: line 1: not valid UTF-8 (byte 0xC3)${hint}" -- --module-dir "$M"
run invalid-text      6 "$S/empty" "hyphenate: --text: not valid UTF-8" -- --module-dir "$M" --text "$(printf 'kni\xffha')"
run invalid-argument  2 "$S/empty" "hyphenate: argument 4 is not valid UTF-8" -- --module-dir "$M" --mark "$(printf '\xff')"
run unknown-option    2 "$S/empty" "hyphenate: unknown option --bogus (--help lists them)" -- --module-dir "$M" --bogus
run missing-value     2 "$S/empty" "hyphenate: --mark needs a value" -- --module-dir "$M" --mark

# Output that cannot be written, and an error after the first megabyte of output went out.
check() {  # NAME EXPECTED_RC EXPECTED_STDERR RC [EXTRA_CONDITION_FAILED]
    if [ "$4" != "$2" ] || [ "$(cat "$S/err")" != "$3" ] || [ -n "${5:-}" ]; then
        fail "$1: expected exit $2 and '$3', got $4 and '$(cat "$S/err")'${5:+; $5}"
    else
        passed=$((passed + 1))
    fi
}
rc=0
"$HYPHENATE" --module-dir "$M" --text kniha >/dev/full 2>"$S/err" || rc=$?
check disk-full 7 "hyphenate: cannot write the output: no space left on the device" $rc
"$HYPHENATE" --module-dir "$M" "$S/large.txt" 2>"$S/err" | head -c 10 >/dev/null
check closed-pipe 7 "hyphenate: cannot write the output: the pipe was closed" "${PIPESTATUS[0]}"
cat "$S/large.txt" "$S/bad-byte.txt" >"$S/late-bad-byte.txt"
rc=0
"$HYPHENATE" --module-dir "$M" "$S/late-bad-byte.txt" >"$S/out" 2>"$S/err" || rc=$?
prefix=$(cmp -s -n "$(stat -c %s "$S/out")" "$S/out" "$S/large.out" && [ -s "$S/out" ] || echo "stdout is not a part of the output")
check late-invalid-byte 6 "hyphenate: $S/late-bad-byte.txt: line $((3000 * 11 + 3)): not valid UTF-8 (byte 0xFF)${hint}" $rc "$prefix"

# The freshly built module with the project's lexicon: the text comes back whole.
rc=0
"$HYPHENATE" --mark "|" "$G/text.txt" >"$S/out" 2>"$S/err" || rc=$?
if [ $rc -ne 0 ] || ! cmp -s <(tr -d '|' <"$S/out") "$G/text.txt" || ! grep -q '|' "$S/out"; then
    fail "default module: exit $rc, stderr '$(cat "$S/err")', or the marked text is not the input"
else
    passed=$((passed + 1))
fi

# --help: the usage of ./hyplam hyphenate with every option that tools/hyphenate.md lists.
help_check() {
    local rc=0 out missing=""
    out=$("$HYPHENATE" --help 2>&1) || rc=$?
    for option in $(grep -o '^| `--[a-z0-9-]*' "$ROOT/tools/hyphenate.md" | cut -c4-); do
        grep -q -- "$option" <<<"$out" || missing+=" $option"
    done
    if [ $rc -ne 0 ] || [ "$(head -1 <<<"$out")" != "usage: ./hyplam hyphenate [options] [FILE...]" ] ||
        [ -n "$missing" ]; then
        fail "--help: exit $rc, first line '$(head -1 <<<"$out")', options missing:${missing:- none}"
    else
        passed=$((passed + 1))
    fi
}
help_check

# HOSTDRV caps: the lexicon's outcome and the record the module filled.
caps() {  # NAME DIR EXPECTED_RC EXPECTED_STDOUT
    local rc=0 out
    out=$("$ROOT/tools/wine-run" "$BUILD/win32/tools/host_driver/HOSTDRV.exe" caps "$2" 2>&1) || rc=$?
    if [ "$rc" != "$3" ] || [ "$out" != "$4" ]; then
        fail "caps $1: expected exit $3 and '$4', got $rc and '$out'"
    else
        passed=$((passed + 1))
    fi
}
caps loaded "$M" 0 $'lexicon loaded\nrecord 1 1 0 50007 128 "Czech_Vekon"'
caps missing "$S/no lexicon" 1 $'lexicon not loaded\nrecord 0 0 0 0 0 ""'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
