#!/usr/bin/env bash
# Every run of a scan on one machine with GNU parallel, J at a time (one
# per core unless -j J says otherwise): tools/skanna-en.sh for each run of
# LISTA, in the working directory (a copy of data/). Each run writes to a
# folder of its own, so they never share a file; the runs are deterministic
# and give the numbers they give alone.
#   tools/skanna-parallel.sh [-j J] LISTA
set -euo pipefail
jobs=()
if [[ ${1-} == -j ]]; then
  jobs=(-j "$2")
  shift 2
fi
if (($# != 1)); then
  echo "Användning: $0 [-j J] LISTA" >&2
  exit 2
fi
list=$1
runs=$(grep -c -v -e '^[[:space:]]*$' -e '^[[:space:]]*#' "$list" || true)
if ((runs == 0)); then
  echo "$0: $list har inga körningar." >&2
  exit 2
fi
exec parallel "${jobs[@]}" --halt never "$(dirname "$0")/skanna-en.sh" "$list" {} ::: $(seq 1 "$runs")
