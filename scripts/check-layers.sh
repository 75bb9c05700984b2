#!/usr/bin/env bash
# Fails if a folder of src/ includes from a folder that is not below it.
# usage: check-layers.sh [folder laid out as src/]
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../src}"

# Each line is a stack, from the bottom up. Folders joined by a comma stand side by side and include nothing of each other.
stacks="
  engine common assets,sdk,ui,lipsync hotupdate launch player
  engine/core engine/application,engine/content engine/code,engine/web,engine/scene,engine/novel engine/animation,engine/audio,engine/java,engine/ui
  assets/core assets/manifest assets/cache assets/services assets/download assets/loading assets/playmodes assets/package assets/novel
  sdk/host,sdk/permissions sdk/reporting sdk/bridge
  ui/adaptation,ui/effects"

grep -rn --include='*.h' --include='*.cpp' '^#include "' -- * | STACKS=$stacks awk -F'[:"]' '
  BEGIN {
    for (row = split(ENVIRON["STACKS"], rows, /[ \n]+/); row > 0; --row)
      for (i = split(rows[row], folders, ","); i > 0; --i) height[folders[i]] = row
  }
  {
    depth = split($1, from, "/"); toDepth = split($4, to, "/")
    own = from[1] == to[1] ? from[1] "/" from[2] : from[1]
    other = from[1] == to[1] ? to[1] "/" to[2] : to[1]
    # The files at the root of a folder with sub-layers stand above all of them.
    isRootFile = from[1] == to[1] && toDepth == 2 && depth > 2
    if (own in height && (isRootFile || other in height && own != other && height[other] >= height[own])) {
      print "src/" $1 ":" $2 ": " own " may not include " $4
      failed = 1
    }
  }
  END { exit failed }'
