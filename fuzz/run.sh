#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UBSan) and runs each:
# first every crash kept in fuzz/crashes/<target>/ is replayed, then the kept corpus
# fuzz/corpus/<target>/, then new inputs. FUZZ_SECONDS (default 300) is the budget of new
# inputs in all, shared out evenly among the targets, which run JOBS at a time (default: one
# per core). Every target runs under a memory limit (FUZZ_RSS_MB, default 1024, for the whole
# process; FUZZ_MALLOC_MB, default 256, for one allocation), so that running out of memory is a
# finding like a crash. An input that makes a target fail is copied into
# fuzz/crashes/<target>/ so that it is kept and replayed. With FUZZ_MERGE=1 the new inputs
# worth keeping are merged into the kept corpus.
# Without clang or its libFuzzer runtime the run says "skipped" and succeeds.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
budget="${FUZZ_SECONDS:-300}"
rss_mb="${FUZZ_RSS_MB:-1024}"
malloc_mb="${FUZZ_MALLOC_MB:-256}"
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

targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
seconds=$(((budget + ${#targets[@]} - 1) / ${#targets[@]}))
[ "$seconds" -ge 1 ] || seconds=1
limits=(-rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb")
echo "fuzz: ${#targets[@]} targets, ${seconds} s of new inputs each, $jobs at a time," \
  "${rss_mb} MiB per process, ${malloc_mb} MiB per allocation"

# One target: its report goes to $work/<target>.report, its status to $work/<target>.status.
fuzz_one() {
  local target="$1" binary="$build/fuzz/$1" corpus="$root/fuzz/corpus/$1"
  local crashes="$root/fuzz/crashes/$1" report="$work/$1.report"
  mkdir -p "$work/$target" "$corpus" "$crashes"
  local replay=()
  for f in "$crashes"/*; do [ -f "$f" ] && [ "${f##*/}" != .keep ] && replay+=("$f"); done
  if [ ${#replay[@]} -gt 0 ] &&
    ! "$binary" "${limits[@]}" -timeout=10 "${replay[@]}" >"$work/$target.replay" 2>&1; then
    { echo "fuzz: $target: a kept crash fails again"; tail -20 "$work/$target.replay"; } >"$report"
    echo 1 >"$work/$target.status"
    return
  fi
  if "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 "${limits[@]}" \
    -artifact_prefix="$work/$target-" "$work/$target" "$corpus" >"$work/$target.log" 2>&1; then
    local runs
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$')"
    echo "fuzz: $target: ${runs:-?} executions, ${#replay[@]} kept crashes replayed, no fault" >"$report"
    echo 0 >"$work/$target.status"
  else
    {
      echo "fuzz: $target: FAULT"
      grep -m5 -E 'ERROR|runtime error|property failed|out-of-memory|malloc\(|Test unit written' \
        "$work/$target.log"
      for artifact in "$work/$target"-*; do
        [ -f "$artifact" ] && cp "$artifact" "$crashes/" && echo "fuzz: kept $crashes/${artifact##*/}"
      done
    } >"$report"
    echo 1 >"$work/$target.status"
  fi
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    "$binary" "${limits[@]}" -merge=1 "$corpus" "$work/$target" >/dev/null 2>&1
  fi
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  cat "$work/$target.report" 2>/dev/null || echo "fuzz: $target: no report"
  [ "$(cat "$work/$target.status" 2>/dev/null)" = 0 ] || failed=1
done
exit $failed
