#!/usr/bin/env bash
# Builds Tav and runs it from the terminal on the bundled default data.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh build -DCMAKE_BUILD_TYPE=Release
cd data
../build/tav --batch --kontroll "$@"
