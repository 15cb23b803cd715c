#!/usr/bin/env bash
# The layer check on a small tree of its own: a game that includes the host
# and a logic file that includes core are refused, each by file and line;
# includes down a layer and within one pass.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/logic" "$tree/src/minigames/walk" "$tree/src/gui/minigames" "$tree/src/gui/level"
printf '#include "vantr/Object.h"\n#include "minigames/common/BasicZone.h"\n  #  include "gui/minigames/MiniGameScreen.h"\n' > "$tree/src/minigames/walk/Walk.h"
printf '#include "logic/Game.h"\n#include "core/Session.h"\n' > "$tree/src/logic/Game.cpp"
printf '#include "minigames/walk/Walk.h"\n#include "gui/level/GameScreen.h"\n' > "$tree/src/gui/minigames/MiniGameScreen.cpp"
printf '#include "gui/minigames/MiniGameScreen.h"\n' > "$tree/src/gui/level/GameScreen.cpp"
if out=$("$check" "$tree"); then
  echo "upward includes passed: $out"
  exit 1
fi
expected='includes that run up a layer:
logic/Game.cpp:2: includes core/Session.h: layer logic (logic) reaches up to layer core (core)
minigames/walk/Walk.h:3: includes gui/minigames/MiniGameScreen.h: layer mini-games (minigames) reaches up to layer game-screens (gui)'
if [ "$(sort <<<"$out")" != "$(sort <<<"$expected")" ]; then
  printf 'unexpected report:\n%s\n' "$out"
  exit 1
fi
echo "upward includes refused"
