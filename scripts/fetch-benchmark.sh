#!/usr/bin/env bash
# Fetches the Google Benchmark source that Debian ships (source package "benchmark") and
# unpacks it where the Windows build looks for it, so the benchmark programs can be built for
# Windows (Debian ships the library for the host only). Optional: on any failure the
# benchmarks are left out and the build goes on.
#   fetch-benchmark.sh [DEST]      default /var/cache/orvo-build
set -u
dest=${1:-${OV_DEPS_DIR:-/var/cache/orvo-build}}
src=$dest/benchmark-src
[ -f "$src/CMakeLists.txt" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/dl" "$dest"
# The machine's own package sources, as source-package entries, in a list of their own.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f"
done >"$work/src.sources"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$work/src.list"
else
  : >"$work/src.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$work/src.list" -o "Dir::Etc::SourceParts=$work/parts"
          -o "Dir::State::Lists=$work/lists" -o "APT::Sandbox::User=root")
mkdir -p "$work/parts"
cp "$work/src.sources" "$work/parts/src.sources"
if ! apt-get "${apt_opts[@]}" update -qq >/dev/null 2>&1 ||
   ! (cd "$work/dl" && apt-get "${apt_opts[@]}" source --download-only -qq benchmark >/dev/null 2>&1); then
  echo "Google Benchmark source not available; the benchmark programs are not built." >&2
  exit 0
fi
tarball=$(ls "$work"/dl/benchmark_*.orig.tar.* 2>/dev/null | head -1)
[ -n "$tarball" ] || { echo "Google Benchmark source not found in the download." >&2; exit 0; }
mkdir -p "$work/unpack"
tar -xf "$tarball" -C "$work/unpack"
rm -rf "$src"
mv "$work"/unpack/benchmark-* "$src"
echo "Google Benchmark source: $src"
