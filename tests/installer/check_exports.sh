#!/usr/bin/env bash
# check_exports.sh BINARY NAME... : the binary exports exactly these names.
set -u
bin=$1; shift
got=$(i686-w64-mingw32-objdump -p "$bin" | awk '/\[Ordinal\/Name Pointer\] Table/ { t = 1; next } t && /^\t\[/ { print $NF } t && /^$/ { t = 0 }' | sort)
want=$(printf '%s\n' "$@" | sort)
echo "exports of $(basename "$bin"): $(echo $got)"
[ "$got" = "$want" ] || { echo "expected: $(echo $want)"; exit 1; }
