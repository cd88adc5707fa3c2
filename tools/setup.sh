#!/usr/bin/env bash
# Installs what the project needs from Debian's packages. Idempotent and silent when all
# is present; safe to run before every command.
set -euo pipefail

packages=(
    cmake g++ make python3 unzip
    g++-mingw-w64-i686 binutils-mingw-w64-i686
    wine wine32:i386 fonts-wine xvfb xauth locales
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev valgrind
    imagemagick x11-apps xdotool
    mtools dosfstools zip
    libhyphen-dev hyphen-cs hunspell-cs hunspell-tools fortunes-cs
)

missing=()
installed=" $(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' 2>/dev/null |
    awk '$2 == "installed" { print $1 }' | tr '\n' ' ') "
for p in "${packages[@]}"; do
    case "$installed" in
        *" $p "* | *" $p:amd64 "* | *" ${p%:*} "*) ;;
        *) missing+=("$p") ;;
    esac
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq >/dev/null
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The ANSI code page under Wine follows the locale: Slovak gives Windows-1250.
if ! locale -a 2>/dev/null | grep -qx sk_SK.utf8; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo localedef -i sk_SK -f UTF-8 sk_SK.UTF-8
fi
