#!/bin/sh
# Installs what cross-building the plug-in for 64-bit ARM needs beyond
# install-deps.sh: the arm64 Debian packages of the libraries the VST3 and LV2
# bundles (and the package's standalone and renderer) link, with their
# headers. They go beside this machine's own (multiarch), for which it adds
# the arm64 package architecture to dpkg once; apt then also reads arm64
# package lists. apt keeps a library's arm64 and amd64 packages at one version,
# so it may bring this machine's copy (libc6, libpng, ...) to the current
# Debian 12 release. Idempotent: when everything is present it does nothing,
# without touching the network.
#
# Undoing it: apt remove the packages below with ':arm64', then
# `dpkg --remove-architecture arm64`.
set -eu

# JUCE's modules as the plug-in uses them (freetype2, ALSA, libpng, libjpeg,
# zlib; X11 headers only, as JUCE loads libX11 when it runs), FLAC for the
# renderer, the LV2 headers, and the C++ runtime, whose arm64 package
# dpkg-shlibdeps reads when it makes the package (the cross compiler links its
# own copy).
packages="
libstdc++6 libfreetype-dev libasound2-dev libpng-dev libjpeg-dev zlib1g-dev libflac-dev lv2-dev
libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxrender-dev libxcomposite-dev libxcursor-dev
"

run_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

added_architecture=no
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 package architecture"
    run_as_root dpkg --add-architecture arm64
    added_architecture=yes
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f '${Status}\n' "$package:arm64" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package:arm64"
    fi
done

if [ -z "$missing" ] && [ "$added_architecture" = no ]; then
    exit 0
fi

run_as_root apt-get update -q
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    # shellcheck disable=SC2086 # the list is meant to split into words
    run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi
