#!/usr/bin/env bash
# ./hyplam hyphenate [options] [FILE...]: runs HOSTDRV hyphenate under Wine, in the session
# that ./hyplam has started, on the freshly built module unless --module-dir says otherwise.
# HOSTDRV does the work (options, files, UTF-8, the module's calls); see tools/hyphenate.md.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${HYPLAM_BUILD:-$ROOT/build}
driver=$BUILD/win32/tools/host_driver/HOSTDRV.exe

# Wine turns bytes that are not UTF-8 in an argument into U+FFFD, so the arguments are
# checked here, while their bytes are still the user's.
prev="" n=0
for arg in "$@"; do
    n=$((n + 1))
    if ! printf '%s' "$arg" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
        if [ "$prev" = "--text" ]; then
            echo "hyphenate: --text: not valid UTF-8" >&2
            exit 6
        fi
        echo "hyphenate: argument $n is not valid UTF-8" >&2
        exit 2
    fi
    prev=$arg
done

# shellcheck source=tools/lib.sh
. "$ROOT/tools/lib.sh"
# The driver creates this file as its last act: a run ended from outside, which Wine reports
# with exit code 0, is then not taken for a finished one.
mark_dir=$(mktemp -d "${TMPDIR:-/tmp}/hyphenate.XXXXXX")
trap 'rm -rf "$mark_dir"' EXIT
rc=0
# A later --module-dir among "$@" overrides this one.
HOSTDRV_DONE=$(win_path "$mark_dir/done") \
    "$ROOT/tools/wine-run" "$driver" hyphenate --module-dir "$BUILD/win32/module" "$@" || rc=$?
if [ "$rc" -eq 0 ] && [ ! -e "$mark_dir/done" ]; then
    echo "hyphenate: the driver was ended before it finished; the output is incomplete" >&2
    exit 1
fi
exit "$rc"
