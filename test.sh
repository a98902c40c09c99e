#!/usr/bin/env bash
# Builds Tav and runs every test: the release build with g++; then, where
# clang is installed, one clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer of the program, the benchmarks, the tests (the
# long integrations, suites named Long*, skipped) and the readers' fuzz
# targets (libFuzzer, a fixed number of inputs each); without clang, a debug
# build with g++ and the same sanitizers and tests. Warnings are errors in
# both. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh build -DCMAKE_BUILD_TYPE=Release -DTAV_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
if command -v clang++ >/dev/null; then
  CXX=clang++ tools/setup.sh build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAV_SANITIZE=ON -DTAV_FUZZ=ON \
    -DTAV_WERROR=ON
  ctest --test-dir build-clang --output-on-failure -j "$(nproc)" -E "^Long"
else
  echo "clang++ saknas: bygget med sanerarna görs med g++, utan fuzzmålen."
  tools/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTAV_SANITIZE=ON -DTAV_WERROR=ON
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E "^Long"
fi
