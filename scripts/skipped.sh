#!/usr/bin/env bash
# Names the test programs of the last ctest run that skipped cases, with QtTest's reasons: ctest
# shows such a program as passed. Reads ctest's log of that run (the file given, by default
# build/Testing/Temporary/LastTest.log); says nothing when no case skipped.
set -euo pipefail
log="${1:-build/Testing/Temporary/LastTest.log}"
[ -f "$log" ] || exit 0
awk '
  # "12/180 Test: tst_icmp" opens the output of a program.
  /^[0-9]+\/[0-9]+ Test: / {
    program = $0
    sub(/^[0-9]+\/[0-9]+ Test: /, "", program)
    next
  }
  # "SKIP   : TestIcmp::case(row) reason", once per case even when ctest ran it again.
  /^SKIP   : / && program != "" {
    line = substr($0, 10)
    if ((program, line) in seen) next
    seen[program, line] = 1
    # A skip in initTestCase skips every case of the program.
    if (line ~ /^[A-Za-z_0-9]+::initTestCase\(\) /) whole[program] = 1
    rest = substr(line, index(line, "(") + 1)
    end = index(rest, ") ")
    reason = end ? substr(rest, end + 2) : "(no reason given)"
    if (!(program in cases)) order[++programs] = program
    cases[program]++
    if (!((program, reason) in count)) kinds[program, ++reasons[program]] = reason
    count[program, reason]++
  }
  END {
    if (programs == 0) exit
    print ""
    print "Programs that skipped cases (ctest counts them as passed):"
    for (p = 1; p <= programs; ++p) {
      program = order[p]
      if (program in whole)
        printf "  %s: every case skipped\n", program
      else
        printf "  %s: %d case%s skipped\n", program, cases[program], cases[program] == 1 ? "" : "s"
      for (r = 1; r <= reasons[program]; ++r) {
        reason = kinds[program, r]
        if (program in whole)
          printf "    %s\n", reason
        else
          printf "    %d: %s\n", count[program, reason], reason
      }
    }
  }
' "$log"
