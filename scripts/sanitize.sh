#!/usr/bin/env bash
# Builds the engine and store tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, then with ThreadSanitizer, and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tests=(TestParallelWork TestCombinationBits TestLargeBlocks TestCombinationStore TestPendingWrites TestReasonLog TestFilterProtocol TestGenerators TestManualDelete TestSurvivorGrid TestNumberFilters TestPositionFilter)
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
export QT_QPA_PLATFORM=offscreen
# Out-of-memory tests ask for sizes no machine has: the allocator answers
# them with a failure, as the C library does, instead of stopping the run.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:allocator_may_return_null=1:suppressions=$root/scripts/tsan.supp"
for sanitizers in address,undefined thread; do
  dir="$root/build-sanitize-${sanitizers%%,*}"
  echo "== sanitizers: $sanitizers"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZORVEL_SANITIZE="$sanitizers" >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target "${tests[@]}"
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" -R "$pattern")
done
