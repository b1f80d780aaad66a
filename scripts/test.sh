#!/usr/bin/env bash
# Builds and runs every test: a normal build with warnings as errors, then the
# Debian package, unpacked and run, then the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, then a short run of the fuzz targets from
# their seeds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$here/scripts/setup.sh"

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAPAMIX_WERROR=ON
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

# The package: built by CPack, unpacked as dpkg would, its programs run.
rm -f "$here"/build/zapamix_*.deb
(cd "$here/build" && cpack -G DEB >/dev/null)
deb=$(ls "$here"/build/zapamix_*.deb)
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
dpkg-deb -f "$deb" Package Version Depends
for file in usr/bin/zapamix usr/bin/zapamix-tsv usr/share/man/man1/zapamix.1.gz usr/share/man/man1/zapamix-tsv.1.gz \
            usr/share/doc/zapamix/README.md usr/share/doc/zapamix/LICENSE usr/share/doc/zapamix/copyright; do
  [ -f "$unpacked/$file" ] || { echo "the package lacks $file" >&2; exit 1; }
done
# Every shared library the programs need comes from a package it depends on.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in $(objdump -p "$unpacked"/usr/bin/* | awk '/NEEDED/ {print $2}' | sort -u); do
  owner=$(dpkg -S "*/$lib" | head -n1 | cut -d: -f1)
  [[ ", $depends" == *", $owner "* ]] || { echo "$lib ($owner) is missing from Depends: $depends" >&2; exit 1; }
done
"$unpacked/usr/bin/zapamix" --version | grep -qx "zapamix $(dpkg-deb -f "$deb" Version)"
"$unpacked/usr/bin/zapamix-tsv" --version >/dev/null

cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DZAPAMIX_SANITIZE=ON -DZAPAMIX_BENCH=OFF \
  -DZAPAMIX_WERROR=ON
cmake --build "$here/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs"

if [ -f "$here/tests/fuzz/CMakeLists.txt" ]; then
  CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -DCMAKE_BUILD_TYPE=Debug -DZAPAMIX_FUZZ=ON \
    -DZAPAMIX_TESTS=OFF -DZAPAMIX_BENCH=OFF -DZAPAMIX_WERROR=ON
  cmake --build "$here/build-fuzz" -j"$jobs"
  # Each target starts from its seeds (every seed runs first), in a directory
  # of its own, for a fixed short time; ./scripts/fuzz-long.sh runs them long.
  for fuzzer in "$here"/build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer")"
    work="$(mktemp -d)"
    mkdir "$work/corpus"
    (cd "$work" && "$fuzzer" -max_total_time=20 -max_len=4096 -timeout=20 -rss_limit_mb=1024 \
      "$work/corpus" "$here/tests/fuzz/corpus/$name")
    rm -rf "$work"
  done
fi
echo "all tests passed"
