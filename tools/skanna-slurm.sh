#!/usr/bin/env bash
# Every run of a scan as a Slurm job array: one array task per run of
# LISTA, each tools/skanna-en.sh for its task id. Submit from a copy of
# data/ in a checkout (the tasks start in the folder sbatch was called
# from), as many tasks as LISTA has runs:
#   mkdir -p skanning
#   sbatch --array=1-$(grep -c -v -e '^[[:space:]]*$' -e '^[[:space:]]*#' LISTA) \
#       ../tools/skanna-slurm.sh LISTA
# Slurm runs a copy of this script, so the checkout is found from
# TAV_TOOLS, else from the submit folder's parent.
#SBATCH --job-name=tav-skanning
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=skanning/slurm-%A_%a.log
set -euo pipefail
if (($# != 1)) || [[ -z ${SLURM_ARRAY_TASK_ID-} ]]; then
  echo "Användning: sbatch --array=1-N $0 LISTA (SLURM_ARRAY_TASK_ID saknas)" >&2
  exit 2
fi
tools=${TAV_TOOLS:-${SLURM_SUBMIT_DIR:-$PWD}/../tools}
exec "$tools/skanna-en.sh" "$1" "$SLURM_ARRAY_TASK_ID"
