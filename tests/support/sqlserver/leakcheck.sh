#!/usr/bin/env bash
# Builds the five programs that test against the private SQL server once more, linked with
# LeakSanitizer (<name>_lsan in ./build, on the libraries built already), and runs them with
# detect_leaks=1. A leak fails its program. lsan.supp beside this script names the leaks of the
# libraries underneath that the console cannot mend, each with its reason.
#   tests/support/sqlserver/leakcheck.sh [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/../../.."
dir="${VASTELIN_BUILD_DIR:-build}"
tests=(tst_sqlserver tst_sqlinventory tst_diskinventory_sql tst_oshardware_sql
       tst_groupjobpolicyinventory_sql)
# A folder configured before keeps its settings: the option is given to it again.
[ -f "$dir/CMakeCache.txt" ] && cmake -S . -B "$dir" -DVASTELIN_LEAKCHECK=ON >/dev/null
VASTELIN_CMAKE_ARGS="${VASTELIN_CMAKE_ARGS:-} -DVASTELIN_LEAKCHECK=ON" \
  scripts/build.sh "${tests[@]/%/_lsan}"
cd "$dir"
# The fixture that starts the server comes along.
QT_QPA_PLATFORM=offscreen ctest -R "_lsan\$" --output-on-failure "$@"
