#!/usr/bin/env bash
# Sets up a fresh machine, builds the plug-in, installs its VST3 bundle where Linux VST3 hosts
# look for it (~/.vst3) and shows the installed bundle working in a VST3 host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"

bundle="VEK Upmix.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/$bundle"
cp -R "build/plugin/VEKUpmix_artefacts/Release/VST3/$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/$bundle"

# Loads the installed bundle through JUCE's VST3 hosting and prints each speaker's peak level.
build/tests/host/vek_render_check
