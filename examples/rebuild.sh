#!/usr/bin/env bash
# Rebuilds the example jobs by typing each program's build.keys into it
# through vardo-run, in a fresh directory, and keeps the job files made there
# in examples/<program>/. A job is kept only if its data check passed and its
# analysis finished without an error box. VARDO_RUN names another vardo-run;
# without it the project is built with scripts/setup.sh first.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
root=$(pwd)
if [ -z "${VARDO_RUN:-}" ]; then
  scripts/setup.sh
  VARDO_RUN="$root/build/programs/vardo-run"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for program in rigid3d grid2d rigid2d pin3d pin2d; do
  dir="$root/examples/$program"
  [ -f "$dir/build.keys" ] || continue
  run="$work/$program"
  mkdir -p "$run"
  code=0
  # The {screen FILE} commands of the scripts write into the run's directory.
  (cd "$run" && "$VARDO_RUN" "$program" --dir "$run" --keys "$dir/build.keys" --clock "1989-03-05 09:05:00" \
    --printer "$run/listing.prn" --screen "$run/end.txt") || code=$?
  failed=""
  [ "$code" -eq 0 ] || failed="exit status $code"
  for check in "$run"/check-*.txt; do
    grep -q "Data checked without errors" "$check" || failed="$failed; data check failed in $(basename "$check")"
  done
  for analysis in "$run"/analysis-*.txt; do
    grep -q "Finish = " "$analysis" || failed="$failed; analysis did not finish in $(basename "$analysis")"
    ! grep -q "ERROR" "$analysis" || failed="$failed; error box in $(basename "$analysis")"
  done
  checks=("$run"/check-*.txt)
  [ ${#checks[@]} -gt 0 ] || failed="$failed; no data check screen"
  if [ -n "$failed" ]; then
    echo "$program: not rebuilt: ${failed#; }" >&2
    status=1
    continue
  fi
  find "$dir" -maxdepth 1 -type f ! -name '*.keys' -delete
  for file in "$run"/*; do
    case "$(basename "$file")" in
      *.txt|*.prn) ;;
      *) cp "$file" "$dir/" ;;
    esac
  done
  cp "$run/listing.prn" "$dir/LISTING.PRN"
  echo "$program: rebuilt $(cd "$dir" && ls -- *.G1 | tr '\n' ' ')"
done
exit $status
