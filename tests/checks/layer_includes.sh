#!/usr/bin/env bash
# Includes run only downward: a file under src/ may include its own layer or
# the layers below it, never one above. The layers, bottom first; each line
# names a layer and the folders under src/ it holds (a file belongs to the
# longest folder that holds it).
set -euo pipefail
root=$1
layers='
platform        platform
base            vantr
framework       framework
adapter         screens lumora
logic           logic
core            core
mini-games      minigames
game-screens    gui
executable      main
'
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$root/src" --include='*.h' --include='*.cpp' |
  awk -v root="$root/src/" -v layers="$layers" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; i++) {
        m = split(rows[i], f, " ")
        if (m < 2) continue
        level++
        for (j = 2; j <= m; j++) { rank[f[j]] = level; name[f[j]] = f[1] }
      }
    }
    # The folder of `path` (relative to src/) with the longest match, or "".
    function owner(path,    best, d) {
      best = ""
      for (d in rank)
        if (index(path "/", d "/") == 1 && length(d) > length(best)) best = d
      return best
    }
    {
      colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
      colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
      match(text, /"[^"]+"/); inc = substr(text, RSTART + 1, RLENGTH - 2)
      from = owner(substr(file, length(root) + 1)); to = owner(inc)
      if (from != "" && to != "" && rank[to] > rank[from])
        printf "%s:%s: includes %s: layer %s (%s) reaches up to layer %s (%s)\n",
               substr(file, length(root) + 1), line, inc, name[from], from, name[to], to
    }' || true)
if [ -n "$hits" ]; then
  echo "includes that run up a layer:"
  echo "$hits"
  exit 1
fi
echo "every include under src runs downward"
