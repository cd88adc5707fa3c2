#!/usr/bin/env bash
# Generates the benchmark's inputs into $HYPLAM_BUILD/bench/ (nothing of it is committed);
# each step is skipped while its output is newer than what it is made from.
#   words.cp1250.txt, words.hyph.txt  100,000 Czech word forms (see make_words.py)
#   hyph_cs_CZ.expanded.dic           libhyphen's patterns (see libhyphen-patterns.sh)
#   lexicon-words.cp1250.txt         400,000 word forms, the benchmark's words first, for:
#   lexicons/KIND-N/HYPLAM.LEX        lexicons of N = 20,000, 50,000 and 100,000 entries of
#                                     each KIND, synthetic and words (make_synthetic_lexicon.py)
#   lexicons/e19617e-6946/HYPLAM.LEX  the lexicon source of commit e19617e (6,946 entries)
#                                     compiled by today's lexicon/compile.py; only where the
#                                     checkout has that commit in its history
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
out=${HYPLAM_BUILD:?}/bench
mkdir -p "$out/lexicons"
words=100000
lexicon_words=400000

dic=$("$here/libhyphen-patterns.sh" "$out/hyph_cs_CZ.expanded.dic")

fresh() {  # fresh OUT SOURCE... : OUT exists and is newer than every SOURCE
    local target=$1 s
    shift
    [ -s "$target" ] || return 1
    for s in "$@"; do [ "$target" -nt "$s" ] || return 1; done
}

aff=/usr/share/hunspell/cs_CZ.aff
hdic=/usr/share/hunspell/cs_CZ.dic
if ! fresh "$out/lexicon-words.cp1250.txt" "$hdic" "$aff" "$here/make_words.py" "$dic"; then
    echo "bench: expanding $hdic with unmunch and sampling $words words" >&2
    unmunch "$hdic" "$aff" 2>/dev/null >"$out/forms.txt"
    charset=$(head -n 1 "$dic" | tr -d '\r')
    python3 "$here/make_words.py" "$out/forms.txt" "$charset" "$words" \
        "$out/words.cp1250.txt" "$out/words.hyph.txt" >&2
    # The same order by hash: the benchmark's words are the first of these.
    python3 "$here/make_words.py" "$out/forms.txt" "$charset" "$lexicon_words" \
        "$out/lexicon-words.tmp" /dev/null >&2
    rm -f "$out/forms.txt"
    mv "$out/lexicon-words.tmp" "$out/lexicon-words.cp1250.txt"
fi
for kind in synthetic words; do
    for n in 20000 50000 100000; do
        lex=$out/lexicons/$kind-$((n / 1000))k/HYPLAM.LEX
        if ! fresh "$lex" "$out/lexicon-words.cp1250.txt" "$here/make_synthetic_lexicon.py"; then
            mkdir -p "$(dirname "$lex")"
            python3 "$here/make_synthetic_lexicon.py" "$kind" "$out/lexicon-words.cp1250.txt" "$n" "$lex"
        fi
    done
done

# The lexicon the module shipped before its index was sized to the lexicon, for a row of the
# scaling table: its load time had not been measured with the index.
# shellcheck source=bench/baseline.sh
. "$here/baseline.sh"
lex=$out/lexicons/$baseline_lexicon/HYPLAM.LEX
if git -C "$root" cat-file -e "$baseline_commit:lexicon/hyplam-lexicon.txt" 2>/dev/null; then
    if ! fresh "$lex" "$root/lexicon/compile.py" "$root/lexicon/lexformat.py"; then
        mkdir -p "$(dirname "$lex")"
        git -C "$root" show "$baseline_commit:lexicon/hyplam-lexicon.txt" >"$out/lexicon-$baseline_commit.txt"
        python3 "$root/lexicon/compile.py" "$out/lexicon-$baseline_commit.txt" "$lex"
    fi
else
    rm -rf "$(dirname "$lex")"
    echo "bench: no commit $baseline_commit in the git history here: its lexicon's row is left out" >&2
fi
