#!/usr/bin/env bash
# Runs every fuzz target for a long time on all cores.
#
#   ./scripts/fuzz-long.sh [SECONDS] [WORKERS_PER_TARGET]
#
# SECONDS defaults to 3600; WORKERS_PER_TARGET to the cores shared out among
# the targets. Every worker runs in a directory of its own under
# build-fuzz-long/runs/TARGET/N (its temporary files under it too), so targets
# that touch files never share one; the workers of one target share a corpus
# (build-fuzz-long/runs/TARGET/corpus), grown from tests/fuzz/corpus/TARGET.
# A failing input is saved in its worker's directory as crash-*, leak-*,
# timeout-* or oom-*. At the end a table gives runs, runs per second and
# findings per target. ZAPAMIX_FUZZ_TARGETS="fuzz_a fuzz_b" runs only those.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-3600}"
"$here/scripts/setup.sh" --tests

build="$here/build-fuzz-long"
CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAPAMIX_FUZZ=ON \
  -DZAPAMIX_TESTS=OFF -DZAPAMIX_BENCH=OFF -DZAPAMIX_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

targets=()
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
  name="$(basename "$fuzzer")"
  [ -x "$fuzzer" ] || continue
  [ -z "${ZAPAMIX_FUZZ_TARGETS:-}" ] || [[ " $ZAPAMIX_FUZZ_TARGETS " == *" $name "* ]] || continue
  targets+=("$name")
done
workers="${2:-$(( $(nproc) / ${#targets[@]} ))}"
[ "$workers" -ge 1 ] || workers=1

runs="$build/runs"
# Memory-backed temporary files where there are some: the targets make a
# directory per input.
tmpbase="$runs"
[ -d /dev/shm ] && [ -w /dev/shm ] && tmpbase="$(mktemp -d /dev/shm/zapamix-fuzz-XXXXXX)"
trap 'kill $(jobs -p) 2>/dev/null || true; [ "$tmpbase" = "$runs" ] || rm -rf "$tmpbase"' EXIT

echo "fuzzing ${targets[*]} for ${seconds}s with $workers worker(s) each"
for target in "${targets[@]}"; do
  mkdir -p "$runs/$target/corpus"
  for n in $(seq 1 "$workers"); do
    dir="$runs/$target/$n"
    rm -rf "$dir" "$tmpbase/$target-$n"
    mkdir -p "$dir" "$tmpbase/$target-$n"
    (cd "$dir" && TMPDIR="$tmpbase/$target-$n" exec "$build/tests/fuzz/$target" \
        -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/" "$runs/$target/corpus" "$here/tests/fuzz/corpus/$target" \
        >"$dir/log" 2>&1) &
  done
done
wait || true

printf '\n%-24s %8s %12s %10s %9s\n' target workers runs runs/s findings
status=0
for target in "${targets[@]}"; do
  total=0 rate=0 found=0
  for n in $(seq 1 "$workers"); do
    dir="$runs/$target/$n"
    r="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
    s="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)"
    total=$(( total + ${r:-0} )); rate=$(( rate + ${s:-0} ))
    found=$(( found + $(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' \) | wc -l) ))
  done
  printf '%-24s %8s %12s %10s %9s\n' "$target" "$workers" "$total" "$rate" "$found"
  [ "$found" -eq 0 ] || status=1
done
[ "$status" -eq 0 ] || echo "findings: see the crash-*, leak-*, timeout-* and oom-* files in $runs/*/*/"
exit "$status"
