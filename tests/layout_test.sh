#!/usr/bin/env bash
# The folders' roles, as the includes show them: the model draws nothing and
# knows no window (it includes only the model), the pictures never reach into
# the lesson loop or a platform, the display layer never includes the
# simulation, and no module reaches the header of one that reaches its own
# header back, directly or through other headers.
# Usage: layout_test.sh SOURCE_FOLDER (the repository's src)
set -euo pipefail
cd "$1"
failed=0
fail() { echo "layout: $*"; failed=1; }
for folder in model pictures loop screen drawing scaling platform; do
  ls "$folder"/*.cpp >/dev/null 2>&1 || fail "no sources in $folder"
done
includes() { grep -h '^#include "' "$@" 2>/dev/null | sed 's/#include "//; s/".*//' | sort -u; }
for include in $(includes model/*); do
  case "$include" in model/*) ;; *) fail "the model includes $include" ;; esac
done
for include in $(includes pictures/*); do
  case "$include" in loop/* | platform/*) fail "a picture includes $include" ;; esac
done
for folder in screen drawing scaling; do
  for include in $(includes "$folder"/*); do
    case "$include" in model/* | pictures/* | loop/*) fail "$folder includes $include" ;; esac
  done
done
# Every header a file reaches, through the headers it includes.
declare -A reached
reach() {
  local include
  for include in $(includes "$1"); do
    [ -f "$include" ] && [ -z "${reached[$include]:-}" ] || continue
    reached[$include]=1
    reach "$include"
  done
}
# A module (a .cpp and its .h) that reaches another's header, whose module
# reaches its own back, ties the two in a circle, directly or through headers.
declare -A reaches
for file in */*.cpp; do
  reached=()
  reach "$file"
  [ -f "${file%.cpp}.h" ] && reach "${file%.cpp}.h"
  reaches[$file]=" ${!reached[*]} "
done
for file in */*.cpp; do
  own="${file%.cpp}.h"
  for header in ${reaches[$file]}; do
    other="${header%.h}.cpp"
    [ "$other" != "$file" ] && [ -n "${reaches[$other]:-}" ] && [[ ${reaches[$other]} == *" $own "* ]] &&
      [[ "$file" < "$other" ]] && fail "$file and $other reach each other's headers"
  done
done
[ "$failed" -eq 0 ] && echo "layout: every folder keeps to its role"
exit "$failed"
