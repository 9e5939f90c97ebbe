#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed programs from
# a folder of their own: vardo-run must find the installed fonts, help and
# manual there, and the window programs answer --help and --version.
# Usage: installed_programs.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
mkdir -p "$scratch/work"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in 8x8.fon 6x4.fon VARDO.HLP VARDO.DOC STEEL.UB; do
  [ -f "$prefix/share/vardo/$file" ] || { echo "not installed: share/vardo/$file"; exit 1; }
done

cd "$scratch/work"
# The opening help, then the manual: both must come from share/vardo.
status=0
"$prefix/bin/vardo-run" rigid2d --type '<Esc>m' --screen screen.txt || status=$?
[ "$status" -eq 3 ] || { echo "vardo-run ended with $status, not waiting in the manual"; exit 1; }
grep -q "Manual" screen.txt || { echo "the manual window is not shown"; cat screen.txt; exit 1; }
if grep -q -e "file missing" -e "File missing" screen.txt; then
  echo "the installed program did not find its data"; cat screen.txt; exit 1
fi
grep -q "VARDO" screen.txt || { echo "the manual's first page is not shown"; cat screen.txt; exit 1; }
[ -z "$(ls -A . | grep -v '^screen.txt$')" ] || { echo "the run left files in its folder:"; ls -A; exit 1; }

for program in rigid3d grid2d rigid2d pin3d pin2d; do
  [ -x "$prefix/bin/$program" ] || continue
  "$prefix/bin/$program" --help | grep -q "usage: $program" || { echo "$program --help"; exit 1; }
  "$prefix/bin/$program" --version | grep -q "^$program (VARDO) " || { echo "$program --version"; exit 1; }
done
echo "installed programs run from $scratch/work"
