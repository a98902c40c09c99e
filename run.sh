#!/usr/bin/env bash
# Builds Tav and runs it from the terminal on the bundled default data, in a
# fresh copy of data/ in körning/ (the output files are written there): one
# model month from the epoch 2006-09-01 with the coordinates of the Earth,
# the Moon and Mars. Arguments, when given, replace that choice and go to
# tav as they stand: ./run.sh --slutdatum 2007-09-01 --planeter alla --typ S
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh build -DCMAKE_BUILD_TYPE=Release
rm -rf körning
cp -r data körning
cd körning
if (($# == 0)); then
  set -- --slutdatum 2006-10-01 --planeter Jor,Mån,Mar --bild solsystemet.svg
fi
../build/tav --batch "$@"
echo "Filerna finns i $(pwd)/"
