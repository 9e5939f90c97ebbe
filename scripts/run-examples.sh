#!/usr/bin/env bash
# Sets everything up and runs each of the five programs on its example jobs
# under examples/<program>/. Headless by default: each example's show.keys
# script opens the jobs, and the screens are written to build/examples/ as
# text and PNG. With VARDO_WINDOW=1 the programs open in their windows
# instead, in their example folders, one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
root=$(pwd)
out="$root/build/examples"
mkdir -p "$out"
for program in rigid3d grid2d rigid2d pin3d pin2d; do
  dir="$root/examples/$program"
  [ -d "$dir" ] || continue
  if [ "${VARDO_WINDOW:-0}" = "1" ]; then
    (cd "$dir" && "$root/build/programs/$program")
  else
    work="$out/$program"
    rm -rf "$work" && mkdir -p "$work"
    cp "$dir"/*.* "$work"/ 2>/dev/null || true
    status=0
    "$root/build/programs/vardo-run" "$program" --dir "$work" --keys "$dir/show.keys" \
      --clock "1989-03-05 09:05:00" --screen "$out/$program.txt" --shot "$out/$program.png" || status=$?
    echo "$program: exit status $status; screen in $out/$program.txt and $out/$program.png"
    cat "$out/$program.txt"
  fi
done
