#!/bin/sh
# Installs the Debian packages that building and testing need. Idempotent: when
# everything is present it does nothing, without touching the network.
set -eu

packages="
build-essential cmake ninja-build pkg-config ccache git clang-format clang-tidy
juce-modules-source juce-modules-source-data juce-tools
libfreetype-dev libfontconfig1-dev fonts-dejavu-core libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
libxext-dev libxcomposite-dev libasound2-dev libgl-dev libjack-jackd2-dev
libflac-dev libpng-dev libjpeg-dev zlib1g-dev
googletest libgtest-dev libbenchmark-dev
lv2-dev liblilv-dev sordi lilv-utils jalv jackd2 xvfb xauth openbox x11-utils xdotool imagemagick
python3 python3-cairo python3-numpy python3-pil
libxsimd-dev g++-aarch64-linux-gnu qemu-user
lintian help2man desktop-file-utils file dpkg-dev
"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

run_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

echo "Installing:$missing"
run_as_root apt-get update -q
# shellcheck disable=SC2086 # the list is meant to split into words
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
