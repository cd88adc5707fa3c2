#!/usr/bin/env bash
# Proves that the module's output has not changed since a given commit: builds the bench
# program against the module sources of that commit and of the working tree, and compares
# what both write for every benchmark word (export result, output half and Pattern, with
# minimums 1/1 and 4/4) with the shipped lexicon, the synthetic one, and the synthetic one
# with entries of every odd form mixed in (one letter, '-' first or doubled, '.' early,
# capitals, bytes that are no letters, longer than a word).
#
#   bench/identity.sh [COMMIT]     (default: the module before its speed-up)
#
# Needs the benchmark's inputs (bench/data.sh) and the shipped HYPLAM.LEX of the native build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base=${1:-548aac7~1}  # the last commit before the index and the other speed-ups
B=${HYPLAM_BUILD:-$root/build}
out=$B/bench/identity
rm -rf "$out"
mkdir -p "$out/base" "$out/current"
git -C "$root" archive "$base" module | tar -x -C "$out/base"
cp -r "$root/module" "$out/current/"

for side in base current; do
    src=$out/$side/module
    mapfile -t sources < <(ls "$src"/*.cpp | grep -v -e '/platform_win32\.cpp$' -e '/crt_win32\.cpp$')
    g++ -std=c++17 -O2 -Wall -Wextra -Werror -I"$src" "$root/bench/native/hyplam_bench.cpp" "${sources[@]}" \
        -lhyphen -o "$out/$side/hyplam_bench" &
done
wait

mkdir -p "$out/odd"
python3 - "$B/bench/synthetic/HYPLAM.LEX" "$out/odd/HYPLAM.LEX" <<'PY'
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

rc=0
for lexdir in "$B/native/module" "$B/bench/synthetic" "$out/odd"; do
    for side in base current; do
        "$out/$side/hyplam_bench" dump "$lexdir" "$B/bench/words.cp1250.txt" >"$out/$side/dump.txt"
    done
    lines=$(wc -l <"$out/current/dump.txt")
    if cmp -s "$out/base/dump.txt" "$out/current/dump.txt"; then
        echo "identity: $lexdir/HYPLAM.LEX: all $lines outputs the same as at $base"
    else
        echo "identity: $lexdir/HYPLAM.LEX: outputs differ from $base:" >&2
        diff "$out/base/dump.txt" "$out/current/dump.txt" | head -20 >&2
        rc=1
    fi
done
exit $rc
