#!/usr/bin/env bash
# retried-tests.sh LOG: names the tests of a CTest run that failed before they passed.
# The test preset tries a failed test once more; a test that passes only on its retry
# is a fault to find, so the end of every run lists them. LOG is the run's
# Testing/Temporary/LastTest.log, which holds one block per attempt.
set -euo pipefail
log=${1:?usage: retried-tests.sh Testing/Temporary/LastTest.log}
[ -f "$log" ] || { echo "retried-tests: no log at $log" >&2; exit 1; }
awk '
  / Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); sub(/  # GetParam.*/, "", name) }
  # A plain test ends its block with "Test Failed." or "Test Passed."; one judged by
  # its output (GoogleTest'"'"'s PASSED line) with "Test Fail Reason:" or "Test Pass Reason:".
  /^Test Failed\.|^Test Fail Reason:/ { failed[name]++ }
  /^Test Passed\.|^Test Pass Reason:/ { if (failed[name]) retried[name] = failed[name] }
  END {
    n = 0
    for (t in retried) n++
    if (n == 0) { print "No test needed its retry."; exit }
    print "Tests that passed only on their retry (" n "), faults to find:"
    for (t in retried) print "  " t
  }
' "$log"
