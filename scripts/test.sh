#!/usr/bin/env bash
# Builds and runs the tests.
# usage: test.sh [release|asan|tsan] [ctest options...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

preset=${1:-release}
scripts/build.sh "$preset"
ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "${@:2}"
