#!/usr/bin/env bash
# Sets everything up and runs each of the five programs on its example jobs.
# The jobs of examples/<program>/ are copied to build/examples/<program>/ so
# that working on them leaves the bundled ones as they are. Headless by
# default: each example's show.keys opens its jobs, the screen with the last
# job drawn is written as text and PNG to build/examples/, and the program
# ends through its main menu; then its results.keys opens a job's results,
# defines a load case combination, leaves the displacement and member force
# tables as text and PNG in build/examples/, prints the results listing
# to build/examples/<program>-results.prn and leaves the force diagram (and,
# where it reads well, the deflected shape) as <program>-diagram.png (and
# <program>-deflection.png). With VARDO_WINDOW=1 the programs
# open in their windows instead, in those folders, one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
root=$(pwd)
out="$root/build/examples"
mkdir -p "$out"
for program in rigid3d grid2d rigid2d pin3d pin2d; do
  dir="$root/examples/$program"
  [ -d "$dir" ] || continue
  work="$out/$program"
  rm -rf "$work" && mkdir -p "$work"
  find "$dir" -maxdepth 1 -type f ! -name '*.keys' -exec cp {} "$work"/ \;
  if [ "${VARDO_WINDOW:-0}" = "1" ]; then
    (cd "$work" && "$root/build/programs/$program")
    continue
  fi
  { cat "$dir/show.keys"; printf '{screen %s}{shot %s}<Esc>\n' "$out/$program.txt" "$out/$program.png"; } \
    > "$out/$program.keys"
  status=0
  "$root/build/programs/vardo-run" "$program" --dir "$work" --keys "$out/$program.keys" \
    --clock "1989-03-05 09:05:00" || status=$?
  echo "$program: exit status $status; screen in $out/$program.txt and $out/$program.png"
  cat "$out/$program.txt"
  [ -f "$dir/results.keys" ] || continue
  # The script's {screen} and {shot} files are named relative to build/examples/.
  rm -f "$out/$program-results.prn"
  status=0
  (cd "$out" && "$root/build/programs/vardo-run" "$program" --dir "$work" --keys "$dir/results.keys" \
    --clock "1989-03-05 09:05:00" --printer "$out/$program-results.prn") || status=$?
  echo "$program results: exit status $status; tables in $out/$program-results.txt and $out/$program-forces.txt" \
    "(and .png), listing in $out/$program-results.prn, force diagram in $out/$program-diagram.png"
  cat "$out/$program-results.txt"
done
