#!/usr/bin/env bash
# Builds Tav and runs it from the terminal on the bundled default data, in a
# fresh copy of data/ in körning/ (the output files are written there).
# Further arguments go to tav: ./run.sh --slutdatum 2007-09-01
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh build -DCMAKE_BUILD_TYPE=Release
rm -rf körning
cp -r data körning
cd körning
../build/tav --batch --kontroll "$@"
echo "Filerna finns i $(pwd)/"
