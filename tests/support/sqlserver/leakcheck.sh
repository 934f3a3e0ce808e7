#!/usr/bin/env bash
# Builds the five programs that test against the private SQL server with LeakSanitizer, in a
# folder of their own (build-leak: the objects are the usual ones, so ccache serves them), and
# runs them with detect_leaks=1. A leak fails its program. lsan.supp beside this script names
# the few leaks of the libraries underneath that the console cannot mend, each with its reason.
#   tests/support/sqlserver/leakcheck.sh [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/../../.."
tests=(tst_sqlserver tst_sqlinventory tst_diskinventory_sql tst_oshardware_sql
       tst_groupjobpolicyinventory_sql)
VASTELIN_BUILD_DIR=build-leak \
  VASTELIN_CMAKE_ARGS="${VASTELIN_CMAKE_ARGS:-} -DVASTELIN_SANITIZE=leak" \
  scripts/build.sh "${tests[@]}"
export LSAN_OPTIONS="detect_leaks=1:suppressions=$PWD/tests/support/sqlserver/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1"
cd build-leak
# The fixture that starts the server comes along.
QT_QPA_PLATFORM=offscreen ctest -R "^($(IFS='|'; echo "${tests[*]}"))\$" --output-on-failure "$@"
