#!/usr/bin/env bash
# faults.sh INSTALLER_TEST HYPLASET.EXE VENTHOST.EXE WRITE_STANDIN.EXE SCRATCH: prepares what
# the Windows test program cannot make itself, runs its fault group, and takes it all down:
#   SCRATCH/faults/disk      a tmpfs of 256 KiB standing in for a nearly full host disk
#   SCRATCH/faults/ro        a read-only view (bind mount) of SCRATCH/faults/rw
#   SCRATCH/faults/kill-NN   a medium whose file of the step at NN % is a FIFO that gives
#                            "partial" and then nothing, so that a pass can be killed in
#                            the middle of that copy (kill-00: nothing at all)
# Mounting needs root (as in CI); without it the test is skipped (exit 77) and says so.
set -u
test=$1 scratch=$5
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
f=$scratch/faults
writers=()

cleanup() {
    for pid in "${writers[@]}"; do kill "$pid" 2>/dev/null; done
    mountpoint -q "$f/ro" && umount "$f/ro"
    mountpoint -q "$f/disk" && umount "$f/disk"
}
trap cleanup EXIT
cleanup
rm -rf "$f" && mkdir -p "$f/disk" "$f/rw/Ventura" "$f/ro"
if ! mount -t tmpfs -o size=256k tmpfs "$f/disk" 2>/dev/null; then
    echo "faults: cannot mount a tmpfs here (root is needed): skipped"
    exit 77
fi
mount --bind "$f/rw" "$f/ro" && mount -o remount,bind,ro "$f/ro" || { echo "faults: no read-only bind mount"; exit 1; }

fifo() {  # fifo NN NAME [BYTES]: the kill medium of step NN, its NAME a FIFO that gives BYTES
    mkdir -p "$f/kill-$1"
    mkfifo "$f/kill-$1/$2"
    # Held open for writing, so that a reader waits for more instead of seeing the end.
    (printf '%s' "${3:-}"; exec sleep 600) >"$f/kill-$1/$2" &
    writers+=($!)
}
fifo 40 HYPLAM32.VPH partial
fifo 60 HYPLAM.LEX partial
fifo 80 CITAJ_MA.WRI partial
fifo 90 HYPHUSER.DIC partial
fifo 00 HYPHUSER.DIC

"$root/tools/wine-run" "$test" faults "$@"
