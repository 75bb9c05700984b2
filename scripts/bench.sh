#!/usr/bin/env bash
# Prints the benchmark's table. It takes about three minutes, and 3 GiB in the temporary folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

WITH_YARDSTICKS=1 scripts/build.sh release launcher_bench >&2
PATH=$PATH:/usr/sbin no_proxy=127.0.0.1 exec build/release/bench/launcher_bench
