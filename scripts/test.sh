#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test, then builds and runs every
# test again under ThreadSanitizer, and once more under AddressSanitizer with
# UndefinedBehaviorSanitizer and LeakSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/install-test-fonts.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

# Every test that may open a window starts an X server of its own (tests/support/
# run-on-own-display.sh, set where the tests are registered), so the passes need no display and
# tests running side by side never share one.
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

# The same tests with ThreadSanitizer: the audio thread, the host's threads and the editor's
# timers must share data only through atomics and locks. Any report fails the test it occurs in.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TSAN=ON -DVEK_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs"

TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure --no-tests=error -j "$jobs"

# The same tests with AddressSanitizer and UndefinedBehaviorSanitizer: no access outside a block,
# none after its free, no undefined behaviour, and (LeakSanitizer, at each program's exit) nothing
# left unfreed. Memory errors and undefined behaviour stop the program, a leak fails its exit code,
# so any report fails the test it occurs in. Beyond the defaults: a global's constructor must not
# read another file's globals before they are built, and nothing may use a local after its
# function has returned (a callback that kept a reference to it). The build runs each test program
# to list its tests, so it gets the same settings.
asan_options="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
ubsan_options="halt_on_error=1:print_stacktrace=1"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_ASAN=ON -DVEK_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS="$asan_options" UBSAN_OPTIONS="$ubsan_options" cmake --build build-asan -j "$jobs"

ASAN_OPTIONS="$asan_options" UBSAN_OPTIONS="$ubsan_options" \
    ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs"
