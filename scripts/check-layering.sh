#!/usr/bin/env bash
# Holds the include graph to the table in scripts/include-layers.txt: a folder
# includes only the folders its line allows, and never one listed after it.
# Usage: check-layering.sh [ROOT]  (ROOT defaults to the repository).
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
table="$root/scripts/include-layers.txt"
[ -f "$table" ] || { echo "check-layering: no table at $table" >&2; exit 1; }
cd "$root"
{
  grep -vE '^\s*(#|$)' "$table" | sed 's/^/T /'
  for dir in engine game app; do
    [ -d "$dir" ] || continue
    find "$dir" -name '*.cpp' -o -name '*.hpp' | sort | while read -r file; do
      echo "F $file"
      grep -oE '^\s*#\s*include\s+"(engine|game|app)/[^"]+"' "$file" | sed -E 's/.*"([^"]+)"/I \1/' || true
    done
  done
} | awk '
  function owner(path,   i, best, bestLen) {
    best = ""; bestLen = 0
    for (i = 1; i <= n; i++)
      if (index(path, folder[i] "/") == 1 && length(folder[i]) > bestLen) { best = i; bestLen = length(folder[i]) }
    return best
  }
  $1 == "T" { n++; f = $2; sub(/:$/, "", f); folder[n] = f; allowed[n] = ""
              for (i = 3; i <= NF; i++) allowed[n] = allowed[n] " " $i
              next }
  $1 == "F" { file = $2; me = owner(file)
              if (me == "") { print "check-layering: " file " lies in no folder of the table"; bad++ }
              next }
  $1 == "I" { if (me == "") next
              inc = $2; them = owner(inc)
              if (them == me) next
              ok = 0
              if (them != "" && them < me) {
                split(allowed[me], list, " ")
                for (k in list) if (index(inc "/", list[k] "/") == 1 || index(inc, list[k] "/") == 1) ok = 1
              }
              if (!ok) { print "check-layering: " file " includes " inc " (" folder[me] " may not include " (them == "" ? "an unknown folder" : folder[them]) ")"; bad++ }
            }
  END { if (bad) { print "check-layering: " bad " include(s) break the layers" > "/dev/stderr"; exit 1 }
        print "check-layering: ok" }'
