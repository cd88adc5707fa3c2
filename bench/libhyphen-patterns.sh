#!/usr/bin/env bash
# Writes Debian's Czech hyphenation patterns (hyphen-cs) in the form libhyphen needs to
# give complete results: the TeX patterns expanded with the substrings.pl that
# libhyphen-dev ships, which adds every pattern that embeds another with their values
# combined (libhyphen's matcher finds only the longest pattern at each position).
#
#   bench/libhyphen-patterns.sh [OUT]
#
# OUT defaults to $HYPLAM_BUILD/bench/hyph_cs_CZ.expanded.dic (HYPLAM_BUILD defaults to
# build/ in the project). The first line of OUT is the dictionary's charset, as in the
# source (ISO8859-2). Idempotent: nothing is done while OUT is newer than its sources.
# Prints the path of OUT.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-${HYPLAM_BUILD:-$root/build}/bench/hyph_cs_CZ.expanded.dic}
src=/usr/share/hyphen/hyph_cs_CZ.dic
expander=$(dpkg -L libhyphen-dev 2>/dev/null | grep '/substrings\.pl$' || true)
[ -f "$src" ] || { echo "libhyphen-patterns.sh: $src missing (package hyphen-cs)" >&2; exit 1; }
[ -n "$expander" ] || { echo "libhyphen-patterns.sh: substrings.pl not found (package libhyphen-dev)" >&2; exit 1; }

if [ -s "$out" ] && [ "$out" -nt "$src" ] && [ "$out" -nt "${BASH_SOURCE[0]}" ]; then
    echo "$out"
    exit 0
fi
mkdir -p "$(dirname "$out")"
tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp" "$tmp.in"' EXIT
# The charset line is not a pattern: hand it to substrings.pl as the encoding argument,
# which writes it back as the first line of its output.
charset=$(head -n 1 "$src" | tr -d '\r')
tail -n +2 "$src" >"$tmp.in"
perl "$expander" "$tmp.in" "$tmp" "$charset" >/dev/null
[ "$(head -n 1 "$tmp")" = "$charset" ] || { echo "libhyphen-patterns.sh: expansion failed" >&2; exit 1; }
chmod 644 "$tmp"
mv "$tmp" "$out"
echo "$out"
