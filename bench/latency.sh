#!/usr/bin/env bash
# How long a short ./hyplam hyphenate takes in a checkout that has run one before: one run to
# warm up, then the median and range of the wall-clock times of ROUNDS runs, each the whole
# command (set-up check, build check, the Wine session, the driver).
#
#   bench/latency.sh [ROUNDS]     (./hyplam bench runs it first, with 21 rounds)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-21}
text="Nenávidět knihy"

"$root/hyplam" hyphenate --text "$text" >/dev/null
echo "== ./hyplam hyphenate --text \"$text\", warm ($rounds runs one after another)"
for _ in $(seq "$rounds"); do
    start=$(date +%s%N)
    "$root/hyplam" hyphenate --text "$text" >/dev/null
    echo $((($(date +%s%N) - start) / 1000))
done | sort -n | LC_ALL=C awk '{ t[NR] = $1 / 1e6 }
    END { printf "latency: median %.3f s (%.3f–%.3f s)\n", t[int((NR + 1) / 2)], t[1], t[NR] }'
