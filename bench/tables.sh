# The generated tables of triangles that the benchmarks and the Windows check solve, as shell
# functions to source: each prints a CSV table of ROWS rows, the same on every run.

# Three sides of a valid triangle, each with three decimals.
sides_table() {
  LC_ALL=C awk -v rows="$1" 'BEGIN {
    print "a,b,c"
    for (i = 0; i < rows; ++i) {
      s = 10 + (i * 7919 % 100000) / 1000
      printf "%.3f,%.3f,%.3f\n", s, s + (i % 89) * 0.0625 + 0.5, s + (i % 97) * 0.03125 + 1
    }
  }'
}

# Every fourth row of another kind: three sides, an angle and two sides, two angles and a side
# (quoted, with the point as separator whatever the locale), and rows that end in a message
# (no solution, an angle above the limit, too few elements).
mixed_table() {
  LC_ALL=C awk -v rows="$1" 'BEGIN {
    print "A,B,C,a,b,c"
    for (i = 0; i < rows; ++i) {
      k = i % 8; s = 3 + (i % 97) * 0.25
      if (k < 2)       printf ",,,%.2f,%.2f,%.2f\n", s, s + 1.5, s + 2.25
      else if (k < 4)  printf "%d %d %d,,,%.3f,%.1f,\n", 20 + i % 40, i % 60, i % 61, s, s + 1
      else if (k < 6)  printf "\"%d°%d\x27\",%d,,,,%.2f\n", 30 + i % 50, i % 60, 40 + i % 30, s
      else if (k == 6) printf ",,,%.1f,1,1\n", s + 10
      else             printf "%d,,,%.1f,,\n", 150 + i % 60, s
    }
  }'
}
