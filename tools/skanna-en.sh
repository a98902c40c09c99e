#!/usr/bin/env bash
# One run of a scan: line N of LISTA (counted from 1) holds the options of
# one "tav --batch" run, separated by blanks (lines that are empty or begin
# with # are not runs and are not counted). The run is made in the working
# directory, a copy of data/ (where the settings files and the reference
# files are), and writes its output files to RESULTAT/N/ (RESULTAT is
# skanning/ unless SKANNING names another folder), what it prints to
# RESULTAT/N/tav.log. The program is $TAV, else build/tav of this checkout,
# else tav on PATH. The exit status is the run's.
#   tools/skanna-en.sh LISTA N
set -euo pipefail
if (($# != 2)); then
  echo "Användning: $0 LISTA N" >&2
  exit 2
fi
list=$1 n=$2
if ! [[ $n =~ ^[1-9][0-9]*$ ]]; then
  echo "$0: N ska vara ett heltal från 1, inte \"$n\"." >&2
  exit 2
fi
tav=${TAV:-$(dirname "$0")/../build/tav}
[[ -x $tav ]] || tav=tav

line=$(grep -v -e '^[[:space:]]*$' -e '^[[:space:]]*#' "$list" | sed -n "${n}p")
if [[ -z $line ]]; then
  echo "$0: $list har ingen körning nummer $n." >&2
  exit 2
fi
read -ra options <<<"$line"
out=${SKANNING:-skanning}/$n
mkdir -p "$out"
status=0
"$tav" --batch --datamapp "$out" "${options[@]}" >"$out/tav.log" 2>&1 || status=$?
echo "körning $n ($line): slutstatus $status, utfilerna i $out"
exit "$status"
