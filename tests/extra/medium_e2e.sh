#!/usr/bin/env bash
# End to end, as a user gets the product: builds the installation medium, installs from the
# diskette into a stand-in host, lets the host driver hyphenate with the installed module,
# uninstalls, and checks that the host's directory is byte for byte what it was.
# Runs inside ./hyplam test's Wine session (DISPLAY and WINEPREFIX set). The host's
# registry key lives in a scratch copy of the prefix, which is removed afterwards, so the
# session's prefix is left as it was.
set -euo pipefail

ROOT=${HYPLAM_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
BUILD=${HYPLAM_BUILD:-$ROOT/build}
: "${WINEPREFIX:?run inside a Wine session (./hyplam test)}" "${DISPLAY:?run inside a Wine session}"
UJC_LIST=${HYPLAM_UJC_LIST:-/work/shared/data/ujc-deleni.txt}

passed=0 failed=0
ok() {  # ok CONDITION-RESULT MESSAGE
    if [ "$1" = 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}
check() {  # check MESSAGE COMMAND...: the command succeeds; its output is shown when not
    local r=0 o
    o=$("${@:2}" 2>&1) || r=$?
    ok "$r" "$1"
    [ "$r" = 0 ] || printf '%s\n' "$o" | head -20
}
same() {  # same MESSAGE WANT GOT
    if [ "$2" = "$3" ]; then ok 0 "$1"; else ok 1 "$1: expected [$2], got [$3]"; fi
}

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/medium-e2e.XXXXXX")
SESSION_PREFIX=$WINEPREFIX
finish() {
    if [ "$WINEPREFIX" != "$SESSION_PREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$SCRATCH"
}
trap finish EXIT

# --- The generators and the medium ------------------------------------------------------
check "generator tests pass" python3 "$ROOT/medium/test_generators.py"
if [ -f "$UJC_LIST" ]; then
    check "every division of the dictionary is permitted by $UJC_LIST" \
        python3 "$ROOT/medium/make_dictionary.py" --check "$UJC_LIST" "$ROOT/medium/hyphuser.txt" "$SCRATCH/check.dic"
fi

MEDIUM=$SCRATCH/medium
if ! "$ROOT/medium/build.sh" "$MEDIUM" >"$SCRATCH/build.log" 2>&1; then
    cat "$SCRATCH/build.log"
    echo "medium_e2e: the medium does not build"
    exit 1
fi
FILES="CITAJ_MA.WRI HYPHUSER.DIC HYPLAM.LEX HYPLAM32.VPH HYPLASET.EXE"
same "the folder holds exactly the five files" "$FILES" "$(ls "$MEDIUM/HYPLAM" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
same "the diskette image is 1.44 MB" 1474560 "$(stat -c %s "$MEDIUM/HYPLAM.IMG")"
same "the zip holds the five files" "$FILES" \
    "$(unzip -Z1 "$MEDIUM/HYPLAM.ZIP" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

# The installer runs from what the diskette holds: the image's files, as drive A:.
DISKETTE=$SCRATCH/diskette
mkdir "$DISKETTE"
MTOOLS_SKIP_CHECK=1 mcopy -i "$MEDIUM/HYPLAM.IMG" -n '::*' "$DISKETTE/"
check "the image holds the folder's files byte for byte" diff -rq "$MEDIUM/HYPLAM" "$DISKETTE"

# --- The driver of the installer, built from the installer tests' GUI driver ------------
DRIVER=$SCRATCH/MEDDRV.exe
i686-w64-mingw32-g++ -std=c++17 -O1 -DUNICODE -D_UNICODE -Wall -Wextra -Werror -finput-charset=UTF-8 \
    -static -static-libgcc -static-libstdc++ -I"$ROOT/tests/installer" -o "$DRIVER" \
    "$ROOT/medium/install_driver.cpp" "$ROOT/tests/installer/gui_driver.cpp"

# --- A scratch prefix with the stand-in host ---------------------------------------------
cp -a "$SESSION_PREFIX" "$SCRATCH/prefix"
export WINEPREFIX=$SCRATCH/prefix
ln -sfn "$DISKETTE" "$WINEPREFIX/dosdevices/a:"
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true  # helpers start now, away from our streams
run() { wine "$@" </dev/null 2>/dev/null; }

HOST=$WINEPREFIX/drive_c/Corel
mkdir -p "$HOST/Config" "$HOST/Programs" "$HOST/Filters" "$HOST/Ventura"
printf '[Config]\r\nProgramsDir=C:\\Corel\\Programs\r\nFiltersDir=C:\\Corel\\Filters\r\nVenturaDir=C:\\Corel\\Ventura\r\n' \
    >"$HOST/Config/CORELAPP.INI"
printf 'MZ stand-in\r\n' >"$HOST/Programs/VENTURA.EXE"
# The host's own files: its exceptions dictionary and a file of its own beside it.
printf 'Ven-tu-ra\r\nhy-phen-ation\r\n\xe8e-\x9atina\r\n' >"$HOST/Ventura/HYPHUSER.DIC"
printf 'host settings\r\n' >"$HOST/Ventura/VENTURA.CNF"
wine reg add 'HKLM\SOFTWARE\Corel\Corel Ventura_TV\8.0' /v ConfigDir /t REG_SZ /d 'C:\Corel\Config' /f \
    </dev/null >/dev/null 2>&1
cp -a "$HOST/Ventura" "$SCRATCH/ventura-before"

# --- Install ----------------------------------------------------------------------------
out=$(run "$DRIVER" install 'A:\HYPLASET.EXE' | tr -d '\r') || true
same "installing ends in the success box" \
    "box: Inštalácia jazykovej podpory | Inštalácia úspešne ukončená!"$'\n'"exit: 0" "$out"
for f in HYPLAM32.VPH HYPLAM.LEX CITAJ_MA.WRI HYPHUSER.DIC; do
    check "$f installed from the medium" cmp "$MEDIUM/HYPLAM/$f" "$HOST/Ventura/$f"
done
check "the host's own dictionary kept as HYPHUSER.DI_" cmp "$SCRATCH/ventura-before/HYPHUSER.DIC" "$HOST/Ventura/HYPHUSER.DI_"
check "the host's other file untouched" cmp "$SCRATCH/ventura-before/VENTURA.CNF" "$HOST/Ventura/VENTURA.CNF"
same "the host's directory holds the host's files and ours" \
    "CITAJ_MA.WRI HYPHUSER.DIC HYPHUSER.DI_ HYPLAM.LEX HYPLAM32.VPH VENTURA.CNF" \
    "$(ls "$HOST/Ventura" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

# --- The host uses the installed module ---------------------------------------------------
HOSTDRV=$BUILD/win32/tools/host_driver/HOSTDRV.exe
out=$(run "$HOSTDRV" caps 'C:\Corel\Ventura' | tr -d '\r') || true
same "the installed module loads its lexicon in the host's directory" "lexicon loaded" "$(head -1 <<<"$out")"

# --- Uninstall --------------------------------------------------------------------------
out=$(run "$DRIVER" uninstall 'A:\HYPLASET.EXE' | tr -d '\r') || true
same "uninstalling ends in the success box" \
    "box: Inštalácia jazykovej podpory | Odinštalovanie úspešne ukončené!"$'\n'"exit: 0" "$out"
check "the host's directory is byte for byte what it was" diff -rq "$SCRATCH/ventura-before" "$HOST/Ventura"

echo "medium_e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
