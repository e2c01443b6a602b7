#!/usr/bin/env bash
# scripts/check-includes passes the project as it is, and names each include planted against
# the rules: a public header by its plain name, a private header of another library, a library
# above, and a public header that includes a private one of its own library.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source/scripts/check-includes" "$work/scripts/"
for library in base files conversion comparison textview plot app cli; do cp -r "$source/$library" "$work/"; done

"$work/scripts/check-includes" "$work" > "$work/clean.txt" || { cat "$work/clean.txt"; exit 1; }

cat >> "$work/plot/plot_axes.cpp" <<'PLANTED'
#include "press_curves_reader.h"
#include "conversion/press_curves/patch_walk.h"
PLANTED
echo '#include "app/tf_press_curves.h"' >> "$work/base/side_by_side.cpp"
echo '#include "patch_walk.h"' >> "$work/conversion/press_curves_text.h"
status=0
"$work/scripts/check-includes" "$work" > "$work/planted.txt" || status=$?
expected="base/side_by_side.cpp includes app/tf_press_curves.h, of app/, which base/ may not use
conversion/press_curves_text.h, a public header, includes patch_walk.h, private to conversion/
plot/plot_axes.cpp includes conversion/press_curves/patch_walk.h, private to conversion/: only the headers at its root are public
plot/plot_axes.cpp includes press_curves_reader.h, of comparison/, without its library's path"
if [ "$status" != 1 ] || [ "$(sort "$work/planted.txt")" != "$expected" ]; then
  echo "check-includes exited $status and said:"; cat "$work/planted.txt"
  exit 1
fi
