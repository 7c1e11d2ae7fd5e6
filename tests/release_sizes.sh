#!/usr/bin/env bash
# Every release file stays within 10 % of the size the README states for it
# (its table "Release files and their sizes", in KB of 1,000 bytes), and
# within the limits that hold whatever the README states: the page at most
# 320 KB, the Windows program at most 512 KiB.
# Usage: release_sizes.sh README.md RELEASE_FOLDER
set -euo pipefail
readme=$1 folder=$2
failed=0 checked=0
while IFS='|' read -r _ name size _; do
  name=$(echo "$name" | tr -d ' `') size=$(echo "$size" | tr -d ' KB')
  [ -n "$name" ] && [ -n "$size" ] || continue
  file="$folder/$name"
  if [ ! -f "$file" ]; then echo "release sizes: $name is missing"; failed=1; continue; fi
  actual=$(stat -c %s "$file")
  checked=$((checked + 1))
  if [ "$actual" -gt $((size * 1000 * 11 / 10)) ]; then
    echo "release sizes: $name is $((actual / 1000)) KB, more than 10 % past the stated $size KB"
    failed=1
  else
    echo "release sizes: $name $((actual / 1000)) KB (stated $size KB)"
  fi
done < <(sed -n '/^## Release files and their sizes/,/^## /p' "$readme" | grep -E '^\| `[^`]+` \| [0-9]+ KB \|$')
[ "$checked" -gt 0 ] || { echo "release sizes: no sizes found in $readme"; exit 1; }
for limit in "spektrolin.html 320000" "spektrolin.exe 524288"; do
  set -- $limit
  if [ ! -f "$folder/$1" ]; then echo "release sizes: $1 is missing"; failed=1; continue; fi
  actual=$(stat -c %s "$folder/$1")
  if [ "$actual" -gt "$2" ]; then echo "release sizes: $1 is $actual bytes, past its limit of $2"; failed=1; fi
done
exit "$failed"
