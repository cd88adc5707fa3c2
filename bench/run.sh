#!/usr/bin/env bash
# ./hyplam bench: the module beside libhyphen over 100,000 Czech word forms.
#
#   bench/run.sh [ROUNDS]     (./hyplam bench builds the two main builds first and runs it
#                             in its Wine session)
#
# 1. inputs (bench/data.sh): the word list from hunspell-cs, libhyphen's expanded patterns,
#    lexicons of 20,000, 50,000 and 100,000 entries, synthetic and of whole words, and the
#    lexicon of commit e19617e;
# 2. words/s of the module and of libhyphen, interleaved in one process, native -O2 builds
#    without sanitizers (the tree $HYPLAM_BUILD/release that ./hyplam configures);
# 3. instructions per word of both under callgrind (a pass over all words minus a pass
#    over none, with the same set-up);
# 4. words/s and lexicon load of the real HYPLAM32.VPH under Wine;
# 5. the scaling table: for the shipped lexicon, the one of commit e19617e (where git history
#    has it) and each generated one, its entries, the module's instructions per word, its
#    words/s against libhyphen's (same run), the load of the real DLL under Wine and the
#    bytes of the lexicon index.
# 6. the load time of lexicons at the loader's size limit (native and under Wine): one of
#    long entries in one bucket, and one of many short entries over all buckets.
# The last two lines are the ratio of words/s and the instructions per word.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
B=${HYPLAM_BUILD:-$root/build}
export HYPLAM_BUILD=$B
rounds=${1:-11}
out=$B/bench
nb=$B/release

log() { echo "bench: $*" >&2; }

"$here/data.sh"
words_module=$out/words.cp1250.txt
words_hyph=$out/words.hyph.txt
dic=$out/hyph_cs_CZ.expanded.dic
shipped=$B/native/module            # HYPLAM.LEX of the native build, as shipped
generated=(synthetic-20k synthetic-50k synthetic-100k words-20k words-50k words-100k)
# shellcheck source=bench/baseline.sh
. "$here/baseline.sh"
old_lexicon=$baseline_lexicon  # data.sh makes it only where git history has it
if [ -f "$out/lexicons/$old_lexicon/HYPLAM.LEX" ]; then generated=("$old_lexicon" "${generated[@]}"); fi
nwords=$(wc -l <"$words_module")

log "optimised native build (no sanitizers) in $nb"
[ -f "$nb/CMakeCache.txt" ] || { log "no $nb: ./hyplam bench configures it"; exit 1; }
cmake --build "$nb" --target hyplam_bench -j "$(nproc)" >"$nb/build.log" 2>&1 ||
    { cat "$nb/build.log" >&2; exit 1; }
bench=$nb/bench/native/hyplam_bench

echo "== $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores"
echo "== words: $nwords Czech word forms from hunspell-cs; minimums 2 before, 2 after"
echo "== lexicon loading (native)"
"$bench" load "$shipped" 51
limit=$out/limit  # the largest lexicon the loader takes, all in one bucket
mkdir -p "$limit"
python3 "$here/make_synthetic_lexicon.py" --at-limit "$limit/HYPLAM.LEX"
"$bench" load "$limit" 5
short=$out/limit-short  # as large, in many short entries: costly for the index
mkdir -p "$short"
python3 "$here/make_synthetic_lexicon.py" --many-short "$short/HYPLAM.LEX"
"$bench" load "$short" 5

echo "== words/s, native, shipped lexicon ($rounds interleaved rounds)"
speed=$("$bench" speed "$shipped" "$words_module" "$words_hyph" "$dic" "$rounds")
echo "$speed"

echo "== instructions per word (callgrind)"
collected() {  # collected LABEL ARGS...: the instructions callgrind counted
    local label=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$label" "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_word() {  # per_word WHICH LEXDIR [LABEL]
    local full base label=${3:-$1}
    full=$(collected "$label" "$bench" count "$1" "$2" "$words_module" "$words_hyph" "$dic" "$nwords")
    base=$(collected "$label.baseline" "$bench" count "$1" "$2" "$words_module" "$words_hyph" "$dic" 0)
    echo $(((full - base) / nwords))
}
ipw_module=$(per_word module "$shipped")
ipw_lib=$(per_word libhyphen "$shipped")
echo "module $ipw_module, libhyphen $ipw_lib (callgrind_annotate $out/callgrind.module for the profile)"

echo "== the real HYPLAM32.VPH under Wine ($B/win32/module)"
mkdir -p "$out/wine-shipped"
cp "$B/win32/module/HYPLAM32.VPH" "$B/win32/module/HYPLAM.LEX" "$out/wine-shipped/"
for name in "${generated[@]}"; do cp "$B/win32/module/HYPLAM32.VPH" "$out/lexicons/$name/"; done
cp "$B/win32/module/HYPLAM32.VPH" "$limit/"
cp "$B/win32/module/HYPLAM32.VPH" "$short/"
wine_bench=$B/win32/bench/wine/hyplam_wine_bench.exe
# shellcheck source=tools/lib.sh
. "$root/tools/lib.sh"
wine_env  # in ./hyplam bench's Wine session
wine_rc=0
wine_run() {  # wine_run LEXDIR ROUNDS LOADS: the Wine bench's figures into $out/wine.txt
    wine "$wine_bench" "$1" "$words_module" "$2" "$3" >"$out/wine.txt" 2>&1 || wine_rc=1
    tr -d '\r' <"$out/wine.txt" | grep -v '^[0-9]* passed, 0 failed$' >"$out/wine.figures" || true
}
load_ms() { sed -n 's/^wine lexicon load: \([0-9.]*\) ms.*/\1/p' "$out/wine.figures"; }
echo "-- $out/wine-shipped/HYPLAM.LEX"
wine_run "$out/wine-shipped" 5 21
cat "$out/wine.figures"
declare -A wine_load
wine_load[shipped]=$(load_ms)
for name in "${generated[@]}"; do
    wine_run "$out/lexicons/$name" 0 11
    wine_load[$name]=$(load_ms)
done
echo "-- $limit/HYPLAM.LEX (at the loader's size limit)"
wine_run "$limit" 0 5
cat "$out/wine.figures"
echo "-- $short/HYPLAM.LEX (at the size limit, in many short entries)"
wine_run "$short" 0 5
cat "$out/wine.figures"
[ "$wine_rc" -eq 0 ] || { log "the Wine benchmark failed"; exit 1; }

echo "== scaling: the shipped lexicon and the generated ones (words/s ratio: median of 5 interleaved rounds;"
echo "   load: the real DLL under Wine, median of 21 or 11 loads; wall-clock figures are noisy on a shared machine)"
printf '| %-14s | %7s | %17s | %22s | %14s | %12s |\n' lexicon entries instructions/word \
    "words/s ratio libhyphen" "load under Wine" "index memory"
printf '|%s|%s|%s|%s|%s|%s|\n' ---------------- ---------: ------------------: ------------------------: \
    ----------------: -------------:
for name in shipped "${generated[@]}"; do
    if [ "$name" = shipped ]; then lexdir=$shipped; else lexdir=$out/lexicons/$name; fi
    loaded=$("$bench" load "$lexdir" 1)
    entries=$(echo "$loaded" | sed -n 's/.*: \([0-9]*\) entries.*/\1/p')
    index=$(echo "$loaded" | sed -n 's/.*index \([0-9]*\) bytes.*/\1/p')
    if [ "$name" = shipped ]; then ipw=$ipw_module; else ipw=$(per_word module "$lexdir" "module.$name"); fi
    ratio=$("$bench" speed "$lexdir" "$words_module" "$words_hyph" "$dic" 5 |
        sed -n 's/^words\/s ratio module\/libhyphen: \([0-9.]*\) .*/\1/p')
    printf '| %-14s | %7s | %17s | %22s | %11s ms | %9s KB |\n' "$name" "$entries" "$ipw" "$ratio" \
        "${wine_load[$name]}" "$((index / 1024))"
done

[ -f "$out/lexicons/$old_lexicon/HYPLAM.LEX" ] ||
    echo "(no row $old_lexicon: this checkout has no git history of commit ${old_lexicon%-*})"

echo "$speed" | tail -n 1
echo "instructions/word module: $ipw_module, libhyphen: $ipw_lib"
