#!/usr/bin/env bash
# A longer run of the killed-settlement test: a child process settling a
# result is killed at a random write or sync, TRIALS times; each time the
# reopened store must hold the whole result or none of it.
#   bash tools/store_kill_trials.sh [BUILD_DIR] [TRIALS]
set -euo pipefail
build=${1:-build/release}
trials=${2:-5000}
TESSAVO_KILL_TRIALS=$trials "$build/tests/tessavo_tests" \
  --gtest_filter='ResultSettlementKillTest.*' --gtest_print_time=1
