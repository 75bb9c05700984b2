#!/usr/bin/env bash
# Runs the layer check on small trees, each with one include, and on the real tree.
# usage: check_layers_test.sh path/to/check-layers.sh
set -uo pipefail
check=$1
failed=0

# file, what it includes, and whether the check lets it pass
cases="
engine/core/clock.h          engine/frame_loop.h         refused
engine/frame_loop.h          engine/core/clock.h         passes
engine/core/clock.h          engine/web/network.h        refused
engine/web/network.h         engine/core/clock.h         passes
engine/web/network.cpp       engine/scene/scene.h        refused
assets/cache/cache.h         assets/manifest/manifest.h  passes
assets/manifest/manifest.h   assets/cache/cache.h        refused
sdk/bridge/sdk_manager.h     ui/effects/ripple.h         refused
hotupdate/version.h          assets/package/package.h    passes
hotupdate/version.h          launch/main.h               refused
hotupdate/version.h          hotupdate/version_checker.h passes
common/loger.h               engine/frame_loop.h         passes
engine/frame_loop.h          common/loger.h              refused"

while read -r file include expected; do
  [[ -n $file ]] || continue
  tree=$(mktemp -d)
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$include" >"$tree/$file"
  output=$(bash "$check" "$tree" 2>&1)
  outcome=$([[ $? == 0 ]] && echo passes || echo refused)
  if [[ $outcome != "$expected" ]] || { [[ $outcome == refused ]] && [[ $output != *"$file:1:"* ]]; }; then
    echo "FAILED: $file including $include $outcome, expected $expected: $output"
    failed=1
  fi
  rm -rf "$tree"
done <<<"$cases"

if ! output=$(bash "$check" 2>&1); then
  echo "FAILED: the tree itself: $output"
  failed=1
fi
exit $failed
