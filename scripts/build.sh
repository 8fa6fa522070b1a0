#!/usr/bin/env bash
# Configures and builds into build/ (Release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
launcher=()
# A compiler cache, where the machine has one, makes rebuilds of other
# checkouts of the project cheap; the build does not need it.
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
