#!/usr/bin/env bash
# Installs whichever Debian packages are missing, then builds into build/<preset>.
# usage: build.sh [release|asan|tsan] [target...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

preset=${1:-release}
targets=("${@:2}")

scripts/install-packages.sh
# CMake keeps none of a preset's settings when the cache names another compiler: such a directory starts afresh.
fresh=()
cache=build/$preset/CMakeCache.txt
[[ ! -f $cache ]] || grep -q '^CMAKE_CXX_COMPILER:.*clang++-16$' "$cache" || fresh=(--fresh)
cmake --preset "$preset" "${fresh[@]}" --log-level=WARNING >/dev/null
cmake --build "build/$preset" --parallel "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
