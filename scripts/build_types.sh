#!/usr/bin/env bash
# Builds every build type a user may choose, with GCC and with Clang, warnings
# as errors, and runs the unit tests of each (the end-to-end runs are the
# test script's). CI runs this after scripts/test.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$here/scripts/setup.sh" --tests

# Clang first: Clang 14 builds no tests, and the last test run should be one that ran tests.
for compiler in clang++ g++; do
  for type in Release Debug MinSizeRel RelWithDebInfo; do
    # The test script builds this one with GCC already.
    [ "$compiler-$type" = g++-RelWithDebInfo ] && continue
    dir="$here/build-types/$compiler-$type"
    echo "== $compiler $type"
    CXX=$compiler cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DZAPAMIX_WERROR=ON >/dev/null
    cmake --build "$dir" -j"$jobs"
    # Clang 14 builds no tests (see CMakeLists.txt); ctest then finds none.
    ctest --test-dir "$dir" -LE e2e -j"$jobs" --output-on-failure --no-tests=ignore
  done
done
echo "every build type built"
