#!/usr/bin/env bash
# ./hyplam bench: the module beside libhyphen over 100,000 Czech word forms.
#
#   bench/run.sh [ROUNDS]     (./hyplam bench builds the two main builds first and runs it
#                             in its Wine session)
#
# 1. inputs (bench/data.sh): the word list from hunspell-cs, libhyphen's expanded patterns,
#    a synthetic lexicon of 20,000 entries;
# 2. words/s of the module and of libhyphen, interleaved in one process, native -O2 builds
#    without sanitizers (configured into $HYPLAM_BUILD/bench-native);
# 3. instructions per word of both under callgrind (a pass over all words minus a pass
#    over none, with the same set-up);
# 4. words/s and lexicon load of the real HYPLAM32.VPH under Wine;
# 5. lexicon load times and the bytes of the lexicon's blocks, shipped and synthetic.
# The last two lines are the ratio of words/s and the instructions per word.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
B=${HYPLAM_BUILD:-$root/build}
export HYPLAM_BUILD=$B
rounds=${1:-11}
out=$B/bench
nb=$B/bench-native

log() { echo "bench: $*" >&2; }

"$here/data.sh"
words_module=$out/words.cp1250.txt
words_hyph=$out/words.hyph.txt
dic=$out/hyph_cs_CZ.expanded.dic
shipped=$B/native/module            # HYPLAM.LEX of the native build, as shipped
synthetic=$out/synthetic
nwords=$(wc -l <"$words_module")

log "optimised native build (no sanitizers) in $nb"
if [ ! -f "$nb/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$nb" -DHYPLAM_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -g -DNDEBUG" >/dev/null
fi
cmake --build "$nb" --target hyplam_bench -j "$(nproc)" >"$nb/build.log" 2>&1 ||
    { cat "$nb/build.log" >&2; exit 1; }
bench=$nb/bench/native/hyplam_bench

echo "== $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores"
echo "== words: $nwords Czech word forms from hunspell-cs; minimums 2 before, 2 after"
echo "== lexicon loading (native)"
"$bench" load "$shipped" 51
"$bench" load "$synthetic" 11

echo "== words/s, native, shipped lexicon ($rounds interleaved rounds)"
speed=$("$bench" speed "$shipped" "$words_module" "$words_hyph" "$dic" "$rounds")
echo "$speed"
echo "== words/s, native, synthetic lexicon of 20,000 entries"
"$bench" speed "$synthetic" "$words_module" "$words_hyph" "$dic" 5 | tail -n 2

echo "== instructions per word (callgrind)"
collected() {  # collected LABEL ARGS...: the instructions callgrind counted
    local label=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$label" "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_word() {  # per_word WHICH LEXDIR
    local full base
    full=$(collected "$1" "$bench" count "$1" "$2" "$words_module" "$words_hyph" "$dic" "$nwords")
    base=$(collected "$1.baseline" "$bench" count "$1" "$2" "$words_module" "$words_hyph" "$dic" 0)
    echo $(((full - base) / nwords))
}
ipw_module=$(per_word module "$shipped")
ipw_lib=$(per_word libhyphen "$shipped")
echo "module $ipw_module, libhyphen $ipw_lib (callgrind_annotate $out/callgrind.module for the profile)"

echo "== the real HYPLAM32.VPH under Wine ($B/win32/module)"
mkdir -p "$out/wine-shipped"
cp "$B/win32/module/HYPLAM32.VPH" "$B/win32/module/HYPLAM.LEX" "$out/wine-shipped/"
cp "$B/win32/module/HYPLAM32.VPH" "$synthetic/"
wine_bench=$B/win32/bench/wine/hyplam_wine_bench.exe
# shellcheck source=tools/lib.sh
. "$root/tools/lib.sh"
wine_env  # in ./hyplam bench's Wine session
wine_rc=0
for lexdir in "$out/wine-shipped" "$synthetic"; do
    [ "$lexdir" = "$synthetic" ] && set -- 3 5 || set -- 5 21
    echo "-- $lexdir/HYPLAM.LEX"
    wine "$wine_bench" "$lexdir" "$words_module" "$@" >"$out/wine.txt" 2>&1 || wine_rc=1
    tr -d '\r' <"$out/wine.txt" | grep -v '^[0-9]* passed, 0 failed$' || true
done
[ "$wine_rc" -eq 0 ] || { log "the Wine benchmark failed"; exit 1; }

echo "$speed" | tail -n 1
echo "instructions/word module: $ipw_module, libhyphen: $ipw_lib"
