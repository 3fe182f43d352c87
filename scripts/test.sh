#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test, then builds and runs every
# test again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/install-test-fonts.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

# Tests that open a real window find a virtual display; the others paint into images.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

# The same tests with ThreadSanitizer: the audio thread, the host's threads and the editor's
# timers must share data only through atomics and locks. Any report fails the test it occurs in.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TSAN=ON -DVEK_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs"

TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build-tsan --output-on-failure --no-tests=error -j "$jobs"
