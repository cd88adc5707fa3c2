#!/usr/bin/env bash
# Generates the benchmark's inputs into $HYPLAM_BUILD/bench/ (nothing of it is committed);
# each step is skipped while its output is newer than what it is made from.
#   words.cp1250.txt, words.hyph.txt  100,000 Czech word forms (see make_words.py)
#   hyph_cs_CZ.expanded.dic           libhyphen's patterns (see libhyphen-patterns.sh)
#   synthetic/HYPLAM.LEX              a lexicon of 20,000 entries (make_synthetic_lexicon.py)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${HYPLAM_BUILD:?}/bench
mkdir -p "$out/synthetic"
words=100000
entries=20000

dic=$("$here/libhyphen-patterns.sh" "$out/hyph_cs_CZ.expanded.dic")

fresh() {  # fresh OUT SOURCE... : OUT exists and is newer than every SOURCE
    local target=$1 s
    shift
    [ -s "$target" ] || return 1
    for s in "$@"; do [ "$target" -nt "$s" ] || return 1; done
}

aff=/usr/share/hunspell/cs_CZ.aff
hdic=/usr/share/hunspell/cs_CZ.dic
if ! fresh "$out/words.hyph.txt" "$hdic" "$aff" "$here/make_words.py" "$dic"; then
    echo "bench: expanding $hdic with unmunch and sampling $words words" >&2
    unmunch "$hdic" "$aff" 2>/dev/null >"$out/forms.txt"
    charset=$(head -n 1 "$dic" | tr -d '\r')
    python3 "$here/make_words.py" "$out/forms.txt" "$charset" "$words" \
        "$out/words.cp1250.txt" "$out/words.hyph.txt.tmp" >&2
    rm -f "$out/forms.txt"
    mv "$out/words.hyph.txt.tmp" "$out/words.hyph.txt"
fi
if ! fresh "$out/synthetic/HYPLAM.LEX" "$out/words.hyph.txt" "$here/make_synthetic_lexicon.py"; then
    python3 "$here/make_synthetic_lexicon.py" "$out/words.cp1250.txt" "$entries" "$out/synthetic/HYPLAM.LEX"
fi
