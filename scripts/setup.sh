#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, then configures and
# builds into build/ (and build-asan/ with --asan).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libpng-dev console-data xvfb xauth xdotool
          libcairo2-dev fonts-dejavu-core poppler-utils python3-jsonschema
          nlohmann-json3-dev libcli11-dev libsuitesparse-dev libopenblas-dev libspectra-dev libeigen3-dev
          chromium python3-websocket python3-pil libhdf5-dev python3-h5py
          pybind11-dev python3-dev python3-numpy python3-pytest
          libmumps-dev openmpi-bin libopenmpi-dev)
# The reports' 3D view is bundled from npm at build time: Debian's Node.js
# and npm, unless the machine has an npm of its own.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
if [ "${1:-}" = "--asan" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVARDO_SANITIZE=ON -DVARDO_WINDOW=OFF -DVARDO_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
fi
