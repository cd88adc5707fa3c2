#!/usr/bin/env bash
# check_imports.sh BINARY DLL... : the binary imports exactly from the named DLLs, or a subset.
set -u
bin=$1; shift
got=$(i686-w64-mingw32-objdump -p "$bin" | awk '/DLL Name:/ { print $3 }' | sort -u)
bad=0
for dll in $got; do
    allowed=0
    for a in "$@"; do [ "${dll^^}" = "${a^^}" ] && allowed=1; done
    if [ $allowed = 0 ]; then echo "$bin imports $dll (allowed: $*)"; bad=1; fi
done
[ -n "$got" ] || { echo "$bin: no imports found"; bad=1; }
echo "imports of $(basename "$bin"): $(echo $got)"
exit $bad
