#!/bin/sh
# Installs a build into OUT/prefix and, where dpkg's tools are, packs it into
# OUT/deb: done once for all the packaging tests.
# Usage: stage.sh OUT CMAKE CPACK BUILD_DIR
set -eu
out=$1 cmake=$2 cpack=$3 build=$4
rm -rf "$out"
"$cmake" --install "$build" --prefix "$out/prefix" >/dev/null
if command -v dpkg-shlibdeps >/dev/null && command -v dpkg-deb >/dev/null; then
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/deb" >/dev/null
fi
