#!/usr/bin/env bash
# The lexicon's tools: lexicon.sh check | build | report
#   check   entries that can never match, shadowed entries, duplicates, bucket sizes
#   build   derive entries from the training words and rewrite the source's derived section
#   report  held-out figures: rules alone, rules with the lexicon, libhyphen with TeX patterns
#   tools   only build the native tools (for the tests)
# The tools run the module's own sources, built natively with optimisation in the unsanitised
# tree $HYPLAM_BUILD/release that ./hyplam configures (the native test build has the
# sanitizers on and is too slow); their other outputs go into $HYPLAM_BUILD/lexicon.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
BUILD=${HYPLAM_BUILD:-$ROOT/build}
OUT=$BUILD/lexicon
mkdir -p "$OUT"

# shellcheck source=tools/lib.sh
. "$ROOT/tools/lib.sh"  # stale TARGET SOURCE...

build_tools() {
    [ -f "$BUILD/release/CMakeCache.txt" ] || { echo "lexicon.sh: run ./hyplam build first" >&2; exit 1; }
    cmake --build "$BUILD/release" --target lexeval -j "$(nproc)" >"$OUT/lexeval-build.log" 2>&1 ||
        { cat "$OUT/lexeval-build.log" >&2; exit 1; }
    ln -sf "$BUILD/release/lexicon/lexeval" "$OUT/lexeval"
}

build_tex() {
    if stale "$OUT/texhyph" "$HERE/tools/texhyph.c"; then
        gcc -O2 -Wall -Wextra -Werror "$HERE/tools/texhyph.c" -lhyphen -o "$OUT/texhyph"
    fi
    # libhyphen needs the patterns with their substrings expanded; the Debian file lacks them.
    # Expanded here with minimums 1/1, so that the same minimums apply to both systems.
    TEX_PATTERNS=$OUT/hyph_cs_CZ.expanded.dic
    if stale "$TEX_PATTERNS" /usr/share/hyphen/hyph_cs_CZ.dic; then
        tail -n +2 /usr/share/hyphen/hyph_cs_CZ.dic >"$OUT/hyph_cs_CZ.patterns"
        perl /usr/share/libhyphen/substrings.pl "$OUT/hyph_cs_CZ.patterns" "$TEX_PATTERNS" \
            ISO8859-2 1 1 >/dev/null
    fi
    export TEX_PATTERNS
}

cmd=${1:-}
[ $# -gt 0 ] && shift
export LEXEVAL=$OUT/lexeval LEXICON_OUT=$OUT
case "$cmd" in
    check) exec python3 "$HERE/lexicon.py" check "$@" ;;
    build) build_tools; build_tex; export TEXHYPH=$OUT/texhyph  # --validate shows TeX's figures
           exec python3 "$HERE/lexicon.py" build "$@" ;;
    report) build_tools; build_tex; export TEXHYPH=$OUT/texhyph
            exec python3 "$HERE/lexicon.py" report "$@" ;;
    tools) build_tools; build_tex; echo "$OUT" ;;
    *) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
