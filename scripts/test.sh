#!/usr/bin/env bash
# Builds and runs every test: a normal build with warnings as errors, then the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# short run of the fuzz targets.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$here/scripts/setup.sh"

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DZAPAMIX_SANITIZE=ON -DZAPAMIX_BENCH=OFF
cmake --build "$here/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs"

if [ -f "$here/tests/fuzz/CMakeLists.txt" ]; then
  CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -DCMAKE_BUILD_TYPE=Debug -DZAPAMIX_FUZZ=ON \
    -DZAPAMIX_TESTS=OFF -DZAPAMIX_BENCH=OFF
  cmake --build "$here/build-fuzz" -j"$jobs"
  for fuzzer in "$here"/build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    work="$(mktemp -d)"
    (cd "$work" && "$fuzzer" -max_total_time=20 -max_len=4096 -rss_limit_mb=1024)
    rm -rf "$work"
  done
fi
echo "all tests passed"
