#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on Debian bookworm (as root).
# Quick when everything is already there.
set -eu
packages="cmake make g++ clang libclang-rt-14-dev googletest g++-mingw-w64-i686 \
  wine wine32:i386 wine64 xvfb xauth imagemagick procps python3"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --add-architecture i386
  apt-get update -q
  apt-get install -y -q --no-install-recommends $packages
fi
# Google Benchmark's source for the Windows benchmark programs (optional).
"$(dirname "$0")/fetch-benchmark.sh"
