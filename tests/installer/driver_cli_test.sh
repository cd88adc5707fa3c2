#!/usr/bin/env bash
# driver_cli_test.sh INSTDRV HYPLASET SCRATCH: the command-line driver as another test would
# use it: a refused install (no host registered) and Koniec, and a failing expectation that
# must make the driver fail.
set -u
drv=$1 exe=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch" && cp "$exe" "$scratch/HYPLASET.EXE"
run() { "$(dirname "$0")/../../tools/wine-run" "$drv" "$scratch/HYPLASET.EXE" "$@" | tr -d "\r"; }
# Nothing of the host is registered here only if no other test left its key behind; the
# scenario tests remove it when they end, and they hold the same lock.
wine_reg_delete() { "$(dirname "$0")/../../tools/wine-run" reg delete 'HKLM\SOFTWARE\Corel\Corel Ventura_TV\8.0' /f >/dev/null 2>&1; }
wine_reg_delete
rc=0
out=$(run cmd 62 box "HYPLASET: Chyba Inštalácie" "Corel Ventura nie je (korektne) nainštalovaný!" noprogress ok cmd 64 exit 0)
echo "$out"
echo "$out" | tail -1 | grep -qx '[1-9][0-9]* passed, 0 failed' || { echo "driver run failed"; rc=1; }
out=$(set -o pipefail; run cmd 62 box "HYPLASET: Chyba Inštalácie" "some other text" ok cmd 64 exit 0)
status=$?
echo "$out" | tail -1
[ $status -ne 0 ] && echo "$out" | tail -1 | grep -q ', 1 failed' || { echo "a wrong expectation was not reported"; rc=1; }
exit $rc
