#!/usr/bin/env bash
# Proves that the module's output has not changed since a given commit: builds the dump
# program (bench/identity/) against the module sources of that commit and of the working
# tree, each from its own module/CMakeLists.txt, and compares every byte both give back
# (the export's result and the whole 128-byte exchange, with minimums 1/1, 2/2 and 4/4)
# for the benchmark's words and 20,000 mutated ones (bench/make_mutated_words.py), with
# the shipped lexicon, every lexicon of the benchmark's table, and the 20,000-entry
# synthetic one with entries of every odd form mixed in (one letter, '-' first or doubled,
# '.' early, capitals, bytes that are no letters, longer than a word). Where the Windows
# build has the Wine dump, the real HYPLAM32.VPH is held to the working tree's bytes as well,
# lexicon by lexicon: its 32-bit code takes other ways than the native one (a machine word
# of letter classes holds fewer letters). It runs in the project's Wine prefix, so not at
# the same time as ./hyplam test.
#
#   bench/identity.sh [COMMIT]     (default: the module before its lexicon index was sized
#                                   to the lexicon)
#
# Needs the benchmark's inputs (bench/data.sh) and the shipped HYPLAM.LEX of the native build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=bench/baseline.sh
. "$root/bench/baseline.sh"
base=${1:-$baseline_commit}
B=${HYPLAM_BUILD:-$root/build}
out=$B/bench/identity
rm -rf "$out"
mkdir -p "$out/base" "$out/current"
git -C "$root" archive "$base" module | tar -x -C "$out/base"
cp -r "$root/module" "$out/current/"

for side in base current; do
    (cmake -S "$root/bench/identity" -B "$out/$side/build" -DHYPLAM_MODULE_DIR="$out/$side/module" \
        -DCMAKE_BUILD_TYPE=Release >"$out/$side/build.log" 2>&1 &&
        cmake --build "$out/$side/build" -j "$(nproc)" >>"$out/$side/build.log" 2>&1) ||
        { cat "$out/$side/build.log" >&2; exit 1; } &
done
wait

words=$out/words.txt
cp "$B/bench/words.cp1250.txt" "$words"
python3 "$root/bench/make_mutated_words.py" "$B/bench/words.cp1250.txt" 20000 "$out/mutated.txt"
cat "$out/mutated.txt" >>"$words"

mkdir -p "$out/odd"
python3 - "$B/bench/lexicons/synthetic-20k/HYPLAM.LEX" "$out/odd/HYPLAM.LEX" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
header, entries = data[:55], data[55:].split()
letters = "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž".encode("cp1250")
odd = []
for c in letters:
    l = bytes([c])
    odd += [l, l + b"-", l + b".", l + b"-.", l.upper(), b"-" + l, l + b"--a", l + b"a.", l + b"e-", l * 70]
step = max(1, len(entries) // len(odd))
mixed = []
for i, e in enumerate(entries):
    if i % step == 0 and odd:
        mixed.append(odd.pop())
    mixed.append(e)
open(sys.argv[2], "wb").write(header + b"\r\n".join(mixed + odd) + b"\r\n")
PY

wine_dump=$B/win32/bench/wine/hyplam_wine_dump.exe dll=$B/win32/module/HYPLAM32.VPH
with_dll=""
if [ -f "$wine_dump" ] && [ -f "$dll" ]; then
    with_dll=1
    export WINEPREFIX=${WINEPREFIX:-$B/wineprefix}
    # shellcheck source=tools/lib.sh
    . "$root/tools/lib.sh"
    (wine_shared_server)
    wine_env
    mkdir -p "$out/dll"
    cp "$dll" "$out/dll/"
else
    echo "identity: no $wine_dump: the real DLL is not compared (./hyplam build makes it)" >&2
fi

nwords=$(wc -l <"$words")
rc=0
for lexdir in "$B/native/module" "$B"/bench/lexicons/* "$out/odd"; do
    for side in base current; do
        "$out/$side/build/hyplam_dump" "$lexdir" "$words" "$out/$side/dump.bin" &
    done
    dll_rc=0
    if [ -n "$with_dll" ]; then
        cp "$lexdir/HYPLAM.LEX" "$out/dll/"
        wine "$wine_dump" "$out/dll" "$words" "$out/dll/dump.bin" </dev/null || dll_rc=$?
    fi
    wait
    if [ -n "$with_dll" ]; then
        if [ $dll_rc -eq 0 ] && cmp -s "$out/current/dump.bin" "$out/dll/dump.bin"; then
            echo "identity: $lexdir/HYPLAM.LEX: the real DLL under Wine gives the same bytes"
        else
            rc=1
            echo "identity: $lexdir/HYPLAM.LEX: the real DLL under Wine differs from the native build" \
                "(exit $dll_rc; $(cmp "$out/current/dump.bin" "$out/dll/dump.bin" 2>&1 | head -n 1))" >&2
        fi
    fi
    if cmp -s "$out/base/dump.bin" "$out/current/dump.bin"; then
        echo "identity: $lexdir/HYPLAM.LEX: all $((3 * nwords)) results and exchanges the same as at $base"
    else
        rc=1
        # One record: the result byte and the 128 bytes of the exchange.
        first=$(cmp "$out/base/dump.bin" "$out/current/dump.bin" | sed -n 's/.* byte \([0-9]*\),.*/\1/p')
        record=$(((first - 1) / 129))
        echo "identity: $lexdir/HYPLAM.LEX: outputs differ from $base, first for word" \
            "$((record % nwords + 1)) of $words with minimums $(echo 1 2 4 | cut -d' ' -f$((record / nwords + 1)))" >&2
    fi
done
exit $rc
