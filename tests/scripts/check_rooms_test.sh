#!/usr/bin/env bash
# scripts/check-rooms passes the project as it is, and names each include planted through a wall:
# a door by its plain name, a header from inside another room, a room above, and a door that
# reaches inside its own room.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source/scripts/check-rooms" "$work/scripts/"
for room in files conversion textview plot app cli; do cp -r "$source/$room" "$work/"; done

"$work/scripts/check-rooms" "$work" > "$work/clean.txt" || { cat "$work/clean.txt"; exit 1; }

cat >> "$work/plot/plot_axes.cpp" <<'PLANTED'
#include "press_curves_reader.h"
#include "conversion/press_curves/patch_walk.h"
PLANTED
echo '#include "app/tf_press_curves.h"' >> "$work/conversion/side_by_side.cpp"
echo '#include "patch_walk.h"' >> "$work/conversion/curve_points.h"
status=0
"$work/scripts/check-rooms" "$work" > "$work/planted.txt" || status=$?
expected="conversion/curve_points.h, a door, includes patch_walk.h from inside conversion/
conversion/side_by_side.cpp includes app/tf_press_curves.h, of app/, which conversion/ may not use
plot/plot_axes.cpp includes conversion/press_curves/patch_walk.h, from inside conversion/: only the headers at its root are its doors
plot/plot_axes.cpp includes press_curves_reader.h, of conversion/, without its room's path"
if [ "$status" != 1 ] || [ "$(sort "$work/planted.txt")" != "$expected" ]; then
  echo "check-rooms exited $status and said:"; cat "$work/planted.txt"
  exit 1
fi
