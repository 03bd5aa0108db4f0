#!/bin/sh
# Cross-builds the plug-in's VST3 and LV2 bundles for 64-bit ARM Linux
# (aarch64: Raspberry Pi 4 and 5, Asahi, ARM laptops) on a Debian 12 amd64
# machine, and checks that each bundle's binary is an arm64 shared object.
#
#   tools/cross-build-arm64.sh             the bundles, in build/release-aarch64
#   tools/cross-build-arm64.sh --package   also the standalone, the renderer and
#                                          the rest of the package, and then
#                                          tinrack5_<version>_arm64.deb
#
# 1. tools/setup/install-deps.sh, then tools/setup/install-arm64-deps.sh, which
#    adds the arm64 package architecture and installs the arm64 libraries
#    (root, or sudo).
# 2. The programs the build runs, built for this machine (preset host-tools,
#    build/host-tools): nothing built for ARM runs while building.
# 3. The bundles for arm64 (preset release-aarch64, build/release-aarch64).
set -eu
cd "$(dirname "$0")/.."

package=no
case "${1-}" in
"") ;;
--package) package=yes ;;
*)
    echo "cross-build-arm64: unknown option '$1' (option: --package)" >&2
    exit 1
    ;;
esac

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
started="$(date +%s)"

tools/setup/install-deps.sh
tools/setup/install-arm64-deps.sh

cmake --preset host-tools
cmake --build --preset host-tools
cmake --preset release-aarch64
cmake --build --preset release-aarch64
if [ "$package" = yes ]; then
    cmake --build --preset release-aarch64-package
fi

# Each bundle holds one binary for the plug-in.
artefacts=build/release-aarch64/Tinrack5_artefacts/Release
wrong=0
for binary in "$artefacts/VST3/Tinrack 5.vst3/Contents/aarch64-linux/Tinrack 5.so" \
    "$artefacts/LV2/Tinrack 5.lv2/tinrack5.so"; do
    description="$(file -b "$binary")"
    echo "$binary: $description"
    case "$description" in
    "ELF 64-bit LSB shared object, ARM aarch64,"*) ;;
    *) wrong=1 ;;
    esac
done
if [ "$wrong" -ne 0 ]; then
    echo "cross-build-arm64: a bundle's binary is not an arm64 shared object" >&2
    exit 1
fi

if [ "$package" = yes ]; then
    tools/package-deb.sh --arch arm64
fi

echo "cross-build-arm64: done in $(($(date +%s) - started)) s"
