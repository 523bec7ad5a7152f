#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UBSan) and runs each:
# first every crash kept in fuzz/crashes/<target>/ is replayed, then the kept corpus
# fuzz/corpus/<target>/, then new inputs for FUZZ_SECONDS seconds (default 2). An input that
# makes a target fail is copied into fuzz/crashes/<target>/ so that it is kept and replayed.
# With FUZZ_MERGE=1 the new inputs worth keeping are merged into the kept corpus.
# Without clang or its libFuzzer runtime the run says "skipped" and succeeds.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-2}"
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

skip() {
  echo "fuzz: skipped ($1)"
  exit 0
}
command -v clang++ >/dev/null 2>&1 || skip "no clang++"
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
  >/dev/null 2>&1 || skip "clang++ has no libFuzzer runtime (libclang-rt-dev)"

# -O1 with line tables: quick to build, and stack traces that name the lines.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
  "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" -DPURSEKEEP_FUZZ=ON >/dev/null || exit 1
cmake --build "$build" --target fuzz_all -j "$jobs" >/dev/null || exit 1

# The targets make a folder per input: a memory file system keeps that fast.
if [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work="$(mktemp -d)"
trap 'rm -rf "$probe" "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

failed=0
for source in "$root"/fuzz/fuzz_*.cpp; do
  target="$(basename "$source" .cpp)"
  binary="$build/fuzz/$target"
  corpus="$root/fuzz/corpus/$target"
  crashes="$root/fuzz/crashes/$target"
  mkdir -p "$work/$target" "$corpus" "$crashes"
  replay=()
  for f in "$crashes"/*; do [ -f "$f" ] && [ "${f##*/}" != .keep ] && replay+=("$f"); done
  if [ ${#replay[@]} -gt 0 ] && ! "$binary" "${replay[@]}" >"$work/$target.replay" 2>&1; then
    echo "fuzz: $target: a kept crash fails again"
    tail -20 "$work/$target.replay"
    failed=1
    continue
  fi
  if "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$target-" "$work/$target" "$corpus" >"$work/$target.log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$')"
    echo "fuzz: $target: ${runs:-?} executions, ${#replay[@]} kept crashes replayed, no fault"
  else
    echo "fuzz: $target: FAULT"
    grep -m5 -E 'ERROR|runtime error|property failed|Test unit written' "$work/$target.log"
    for artifact in "$work/$target"-*; do
      [ -f "$artifact" ] && cp "$artifact" "$crashes/" && echo "fuzz: kept $crashes/${artifact##*/}"
    done
    failed=1
  fi
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    "$binary" -merge=1 "$corpus" "$work/$target" >/dev/null 2>&1
  fi
done
exit $failed
