#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: on the normal build (each
# test in its own process, then all in one) and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the analyses on several threads under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --asan
jobs=$(nproc)
ctest --test-dir build --output-on-failure -j "$jobs"
# Once more in one process, in order: a test that leaves state behind for the
# next one fails here although each passes on its own.
build/tests/vardo_tests --gtest_brief=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
# ThreadSanitizer over the analyses of models on several threads at once:
# that tree builds the libraries and those tests alone.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDO_SANITIZE=thread -DVARDO_WINDOW=OFF \
  -DVARDO_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target vardo_thread_tests
ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R '^ParallelAnalysis[.]'
