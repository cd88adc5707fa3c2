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
UJC_LIST=$(python3 "$ROOT/lexicon/words.py") || exit 1  # the checked division list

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

# shellcheck source=tools/lib.sh
. "$ROOT/tools/lib.sh"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/medium-e2e.XXXXXX")
finish() { scratch_prefix_end; rm -rf "$SCRATCH"; }
trap finish EXIT

# --- The generators and the medium ------------------------------------------------------
check "generator tests pass" python3 "$ROOT/medium/test_generators.py"
check "every division of the dictionary is permitted by $UJC_LIST" \
    python3 "$ROOT/medium/make_dictionary.py" --check "$UJC_LIST" "$ROOT/medium/hyphuser.txt" "$SCRATCH/check.dic"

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

# The installer tests' driver runs the installer through its windows (tests/installer).
INSTDRV=$BUILD/win32/tests/installer/INSTDRV.exe
HOSTDRV=$BUILD/win32/tools/host_driver/HOSTDRV.exe
for exe in "$INSTDRV" "$HOSTDRV"; do
    [ -f "$exe" ] || { echo "medium_e2e: $exe is missing"; exit 1; }
done

# --- A scratch prefix with the stand-in host ---------------------------------------------
scratch_prefix "$SCRATCH"
ln -sfn "$DISKETTE" "$WINEPREFIX/dosdevices/a:"
run() { wine "$@" </dev/null 2>/dev/null; }

HOST=$WINEPREFIX/drive_c/Corel
standin_host "$HOST" 'C:\Corel'
# The host's own files: its exceptions dictionary and a file of its own beside it.
printf 'Ven-tu-ra\r\nhy-phen-ation\r\n\xe8e-\x9atina\r\n' >"$HOST/Ventura/HYPHUSER.DIC"
printf 'host settings\r\n' >"$HOST/Ventura/VENTURA.CNF"
cp -a "$HOST/Ventura" "$SCRATCH/ventura-before"

# --- The readme command opens the medium's readme in the word processor ----------------
# WordPad stays open until the scratch prefix's wineserver ends.
installer() {  # installer MESSAGE STEP...: runs INSTDRV on the diskette's installer
    # Into a file, not a pipe: WordPad, started by the installer, would hold a pipe open.
    local r=0
    run "$INSTDRV" 'A:\HYPLASET.EXE' "${@:2}" >"$SCRATCH/instdrv.log" || r=$?
    ok "$r" "$1"
    [ "$r" = 0 ] || tr -d '\r' <"$SCRATCH/instdrv.log"
}
installer "Pomoc - Info starts the word processor and the installer goes on" cmd 65 cmd 64 exit 0
check "WordPad shows CITAJ_MA.WRI from the diskette" \
    timeout 20 xdotool search --sync --limit 1 --name '^CITAJ_MA\.WRI - Wine Wordpad$'

# --- Install ----------------------------------------------------------------------------
installer "installing ends in the success box, the progress dialog at 100" \
    cmd 62 box "Inštalácia jazykovej podpory" "Inštalácia úspešne ukončená!" progress 100 "" ok cmd 64 exit 0
for f in HYPLAM32.VPH HYPLAM.LEX CITAJ_MA.WRI HYPHUSER.DIC; do
    check "$f installed from the medium" cmp "$MEDIUM/HYPLAM/$f" "$HOST/Ventura/$f"
done
check "the host's own dictionary kept as HYPHUSER.DI_" cmp "$SCRATCH/ventura-before/HYPHUSER.DIC" "$HOST/Ventura/HYPHUSER.DI_"
check "the host's other file untouched" cmp "$SCRATCH/ventura-before/VENTURA.CNF" "$HOST/Ventura/VENTURA.CNF"
same "the host's directory holds the host's files and ours" \
    "CITAJ_MA.WRI HYPHUSER.DIC HYPHUSER.DI_ HYPLAM.LEX HYPLAM32.VPH VENTURA.CNF" \
    "$(ls "$HOST/Ventura" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

# --- The host uses the installed module ---------------------------------------------------
# Output into files, not pipes: Wine processes of the scratch prefix may hold a pipe open.
run "$HOSTDRV" caps 'C:\Corel\Ventura' >"$SCRATCH/caps.out" 2>&1 || true
out=$(tr -d '\r' <"$SCRATCH/caps.out")
same "the installed module loads its lexicon in the host's directory" "lexicon loaded" "$(head -1 <<<"$out")"
SENTENCE="Vydavatelství připravuje noviny, knihy a stránky o podpoře rozhodnutí, zahradě a jazyku."
DIVIDED="Vy-da-va-tel-ství při-pra-vu-je no-vi-ny, kni-hy a strán-ky o pod-po-ře roz-hod-nu-tí, za-hra-dě a ja-zy-ku."
run "$HOSTDRV" hyphenate --module-dir 'C:\Corel\Ventura' --min-before 2 --min-after 2 \
    --text "$SENTENCE" >"$SCRATCH/hyphenate.out" 2>&1 || true
out=$(tr -d '\r' <"$SCRATCH/hyphenate.out")
same "the installed module divides a sentence correctly" "$DIVIDED" "$out"

# --- Uninstall --------------------------------------------------------------------------
installer "uninstalling ends in the success box, the progress dialog at 100" \
    cmd 63 box "Inštalácia jazykovej podpory" "Odinštalovanie úspešne ukončené!" progress 100 "" ok cmd 64 exit 0
check "the host's directory is byte for byte what it was" diff -rq "$SCRATCH/ventura-before" "$HOST/Ventura"

echo "medium_e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
