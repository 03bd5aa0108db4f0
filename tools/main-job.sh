#!/bin/sh
# The main job: builds the plug-in, installs the VST3 to ~/.vst3 and the LV2 to
# ~/.lv2, then renders the built-in demo programme through a strip with every
# section in and prints the render's summary.
set -eu
cd "$(dirname "$0")/.."

tools/setup/install-deps.sh

cmake --preset release
cmake --build --preset release --target Tinrack5_All tinrack5-render
cmake --install build/release --component plugins

mkdir -p build/release/demo
build/release/bin/tinrack5-render --demo build/release/demo/tinrack5-demo.wav \
    --set drive_in=on --set drive=30 --set drive_stage=1 \
    --set filt_in=on --set hpf=40 --set lpf=18k \
    --set gate_in=on --set gate_thr=-50 \
    --set eq_in=on --set eq_lf_gain=+2 --set eq_hmf_gain=-1.5 --set eq_hf_gain=+3 \
    --set comp_in=on --set comp_thr=-22 --set comp_ratio=3:1 --set comp_auto=on \
    --set "order=Filters > Gate > Drive > EQ > Comp" \
    --save-state build/release/demo/tinrack5-demo.state
