#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then
# configures and builds one build tree, or one target in it. Qt 6 Widgets
# gives the windows (with Qt's own texts in Swedish); Xvfb lets the tests
# show them on an X display of their own; casacore's measures library with
# the JPL ephemerides DE405 and DE200 gives the initial states of any date
# ("tav --batch --skriv-initdata") and the comparison with the ephemeris.
#   tools/setup.sh [--target TARGET] BUILD_DIR [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

target=()
if [[ ${1-} == --target ]]; then
  target=(--target "$2")
  shift 2
fi

packages=(g++ cmake make libcli11-dev qt6-base-dev qt6-translations-l10n
  casacore-dev casacore-data-jpl-de405 casacore-data-jpl-de200)
# GoogleTest, Google Benchmark and Xvfb only for a build with the tests;
# with them what the tools of the tests' reference data need: the JPL DE405
# ephemeris as a casacore table read from Python, and ERFA.
[[ " $* " == *" -DBUILD_TESTING=OFF "* ]] ||
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth python3-casacore python3-erfa python3-numpy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  echo "Installerar: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

build_dir=$1; shift
cmake -S . -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" "${target[@]}"
