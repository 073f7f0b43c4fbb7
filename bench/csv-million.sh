#!/usr/bin/env bash
# Times `planimar-solve --csv` on a generated table of mixed triangles (1,000,000 rows unless
# a count is given) and reports the wall time and the peak resident memory. The goal is under
# 5 s on one core with under 50 MB: the batch streams its rows, so neither may grow with the
# table beyond the solving itself.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
solver=$PWD/build/bin/planimar-solve
if [ ! -x "$solver" ]; then
  echo "Build first: cmake --preset default && cmake --build --preset default" >&2
  exit 1
fi
scripts/ensure-packages time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every fourth row of another kind: three sides, an angle and two sides, two angles and a side
# (quoted, with the point as separator whatever the locale), and rows that end in a message
# (no solution, an angle above the limit, too few elements).
LC_ALL=C awk -v rows="$rows" 'BEGIN {
  print "A,B,C,a,b,c"
  for (i = 0; i < rows; ++i) {
    k = i % 8; s = 3 + (i % 97) * 0.25
    if (k < 2)       printf ",,,%.2f,%.2f,%.2f\n", s, s + 1.5, s + 2.25
    else if (k < 4)  printf "%d %d %d,,,%.3f,%.1f,\n", 20 + i % 40, i % 60, i % 61, s, s + 1
    else if (k < 6)  printf "\"%d°%d\x27\",%d,,,,%.2f\n", 30 + i % 50, i % 60, 40 + i % 30, s
    else if (k == 6) printf ",,,%.1f,1,1\n", s + 10
    else             printf "%d,,,%.1f,,\n", 150 + i % 60, s
  }
}' > "$work/triangles.csv"

# In a folder of its own, so no Planimar.ini changes the rounding.
cd "$work"
status=0
LC_ALL=C /usr/bin/time -f '%e %M' -o time.txt "$solver" --csv triangles.csv > solved.csv || status=$?
if [ "$status" -gt 1 ]; then
  echo "planimar-solve failed with status $status" >&2
  exit 1
fi
# The last line: time writes a note of a non-zero status before it.
read -r seconds kilobytes < <(tail -n 1 time.txt)
echo "rows: $rows, input $(du -m triangles.csv | cut -f1) MB, output $(($(wc -l < solved.csv) - 1)) rows"
echo "wall time: $seconds s, peak memory: $((kilobytes / 1024)) MB"
