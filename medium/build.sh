#!/usr/bin/env bash
# Builds the installation medium from the Windows build's outputs:
#   OUT/HYPLAM/      the five files, exactly as the installer expects them beside itself
#   OUT/HYPLAM.IMG   a 1.44 MB FAT12 diskette image holding those files
#   OUT/HYPLAM.ZIP   a zip of the folder
# and prints the contents with their sizes. OUT defaults to $HYPLAM_BUILD/medium.
# ./hyplam medium builds both builds first and then runs this.
#
#   medium/build.sh [OUT]
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=${HYPLAM_ROOT:-$(dirname "$HERE")}
BUILD=${HYPLAM_BUILD:-$ROOT/build}
OUT=${1:-$BUILD/medium}
WIN32=$BUILD/win32

fail() { echo "medium: $*" >&2; exit 1; }

# Where each file of the medium comes from; the names are those the installer copies.
MODULE=$WIN32/module/HYPLAM32.VPH
LEXICON=$WIN32/module/HYPLAM.LEX
INSTALLER=$WIN32/installer/HYPLASET.EXE
for f in "$MODULE" "$LEXICON" "$INSTALLER"; do
    [ -f "$f" ] || fail "$f is missing: build the Windows build first (./hyplam build)"
done

DISK=$OUT/HYPLAM
IMAGE=$OUT/HYPLAM.IMG
ZIP=$OUT/HYPLAM.ZIP
mkdir -p "$OUT"
rm -rf "$DISK" "$IMAGE" "$ZIP"
mkdir "$DISK"

cp "$INSTALLER" "$DISK/HYPLASET.EXE"
cp "$MODULE" "$DISK/HYPLAM32.VPH"
cp "$LEXICON" "$DISK/HYPLAM.LEX"
python3 "$HERE/make_readme.py" "$HERE/citaj_ma.md" "$DISK/CITAJ_MA.WRI"
python3 "$HERE/make_dictionary.py" "$HERE/hyphuser.txt" "$DISK/HYPHUSER.DIC"

FILES=(HYPLASET.EXE HYPLAM32.VPH HYPLAM.LEX CITAJ_MA.WRI HYPHUSER.DIC)
[ "$(ls "$DISK" | sort)" = "$(printf '%s\n' "${FILES[@]}" | sort)" ] ||
    fail "the folder does not hold exactly the five files"

# Every date on the medium is that of the last commit (mtools takes its own from
# SOURCE_DATE_EPOCH), so that two builds of one tree give the same image and zip.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s)}
touch -d "@$SOURCE_DATE_EPOCH" "$DISK"/*

# The diskette: an empty 1.44 MB FAT12 image, then the files with short names only.
export MTOOLS_SKIP_CHECK=1
mformat -i "$IMAGE" -C -f 1440 -v HYPLAM -N 1994A410 ::
for f in "${FILES[@]}"; do
    mcopy -i "$IMAGE" -m -D o "$DISK/$f" "::$f"
done
for f in "${FILES[@]}"; do
    mtype -i "$IMAGE" "::$f" | cmp -s - "$DISK/$f" || fail "$f differs on the diskette image"
done
listed=$(mdir -i "$IMAGE" -b :: | sed 's|^::/||' | sort)
[ "$listed" = "$(printf '%s\n' "${FILES[@]}" | sort)" ] ||
    fail "the diskette lists other files than the five: $listed"

(cd "$DISK" && zip -q -X -D "$ZIP" "${FILES[@]}")

echo "Installation medium in $OUT"
echo
for f in "${FILES[@]}"; do
    printf '  %-13s %8d bytes\n' "$f" "$(stat -c %s "$DISK/$f")"
done
echo
mdir -i "$IMAGE" ::
echo
printf '  %-13s %8d bytes\n' "HYPLAM.IMG" "$(stat -c %s "$IMAGE")" "HYPLAM.ZIP" "$(stat -c %s "$ZIP")"
