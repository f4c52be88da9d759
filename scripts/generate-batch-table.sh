#!/usr/bin/env bash
# Prints a generated kalvera-batch input table of ROWS mixed rows to standard
# output (semicolons, decimal comma). Rows vary by index so that no two
# neighbours are alike; the mix per twelve rows: 5 reports (passing and
# failing), 2 missing fields, 4 failures, 1 invalid row.
#
#   scripts/generate-batch-table.sh ROWS
set -euo pipefail
rows=$1
awk -v rows="$rows" 'BEGIN {
    OFS = ";"
    print "id", "LEA", "LEB", "LEUgol", "LEStrB", "LEStrH", "LEStrStep", "LEObrB", "LEObrH",
          "LEObrStep", "LEPokr", "LESnow", "LEYf", "LEqr", "LEqn", "CBSort", "CB1", "note"
    for (i = 1; i <= rows; i++) {
        a = 2000 + i % 2500; b = 1500 + i % 1700; u = 15 + i % 40; g = 1 + i % 3
        h = 100 + 25 * (i % 6); k = i % 12
        if (k == 0)       print i, a, b, u, 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "assembled"
        else if (k == 1)  print i, a, b, u, 75, h, "", "", "", "", "", "", "", 150 + i % 200, 100 + i % 90, g, 1, "given"
        else if (k == 2)  print i, a, b, u, 50, 200, 600, 100, 32, 350, 10, 180, "1,4", "", "", g, 0, "\"heavy; snow\""
        else if (k == 3)  print i, a, b, u, 100, 250, "", "", "", "", "", "", "", "0,5", "0,3", g, 1, "light"
        else if (k == 4)  print i, a, b, u, 50, h, "", "", "", "", "", "", "", 400, 100, g, 1, "strength fails"
        else if (k == 5)  print i, "", b, u, 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "missing"
        else if (k == 6)  print i, a, b, u, 50, h, "", "", "", "", "", "", "", "", 130, g, 1, "missing"
        else if (k == 7)  print i, "abc", b, u, 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "convert"
        else if (k == 8)  print i, a, b, u, 50, h, 1200, 100, 32, ",", 10, 120, "1,6", "", "", g, 0, "zero divide"
        else if (k == 9)  print i, 0, 0, u, 50, h, "", "", "", "", "", "", "", 200, 130, g, 1, "invalid op"
        else if (k == 10) print i, a, b, "1e39", 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "overflow"
        else              print i, a, b
    }
}'
