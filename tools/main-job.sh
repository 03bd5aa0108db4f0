#!/bin/sh
# The main job: builds the plug-in, installs the VST3 to ~/.vst3 and the LV2 to
# ~/.lv2, and loads the installed VST3 as a host would, printing what it sees.
set -eu
cd "$(dirname "$0")/.."

tools/setup/install-deps.sh

cmake --preset release
cmake --build --preset release --target Tinrack5_All tinrack5-info
cmake --install build/release --component plugins

build/release/bin/tinrack5-info
