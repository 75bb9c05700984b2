#!/usr/bin/env bash
# Builds the launcher, serves the sample game on a loopback port, and launches it. Arguments go to the launcher.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh" release launcher sample_server >&2

work=$(mktemp -d)
# The server lives for as long as its input stays open, so it cannot outlive this script, however that ends.
coproc server { exec "$root/build/release/sample/sample_server" "$work/app"; }
children=("$server_PID")
trap 'kill "${children[@]}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT
read -r ready <&"${server[0]}"
echo "$ready" >&2

# In the background, so that a signal to this script is acted on at once.
no_proxy=127.0.0.1 "$root/build/release/launcher" --app "$work/app" --data "$work/data" "$@" <&0 &
children+=($!)
wait $!
