#!/usr/bin/env bash
# Builds and runs every test: a normal build with warnings as errors, then the
# Debian package, unpacked, run and checked by lintian, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of
# the fuzz targets from their seeds. Ends with a summary of what ran.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$here/scripts/setup.sh" --tests
summary=()
started=$SECONDS

# ctest_summary LOG: "N passed" from a ctest log.
ctest_summary() { grep -o 'tests passed, [0-9]* tests failed out of [0-9]*' "$1" | awk '{print $NF " passed"}'; }

step=$SECONDS
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAPAMIX_WERROR=ON -DZAPAMIX_TESTS=ON
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs" | tee "$here/build/ctest.log"
summary+=("build and tests (unit, screen, end-to-end in tmux, manual pages), GCC RelWithDebInfo,"
          "    warnings as errors: $(ctest_summary "$here/build/ctest.log"); in $((SECONDS - step)) s")

# The package: built by CPack, unpacked as dpkg would, its programs run.
step=$SECONDS
rm -f "$here"/build/zapamix_*.deb
(cd "$here/build" && cpack -G DEB >/dev/null)
deb=$(ls "$here"/build/zapamix_*.deb)
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
dpkg-deb -f "$deb" Package Version Maintainer Depends
for file in usr/bin/zapamix usr/bin/zapamix-tsv usr/share/man/man1/zapamix.1.gz usr/share/man/man1/zapamix-tsv.1.gz \
            usr/share/doc/zapamix/README.md usr/share/doc/zapamix/changelog.gz usr/share/doc/zapamix/copyright; do
  [ -f "$unpacked/$file" ] || { echo "the package lacks $file" >&2; exit 1; }
done
# The changelog's latest entry is this version.
changelog_version=$(dpkg-parsechangelog -l "$here/doc/changelog" -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  { echo "doc/changelog is at $changelog_version, the package at $(dpkg-deb -f "$deb" Version)" >&2; exit 1; }
# Every shared library the programs need comes from a package it depends on.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in $(objdump -p "$unpacked"/usr/bin/* | awk '/NEEDED/ {print $2}' | sort -u); do
  owner=$(dpkg -S "*/$lib" | head -n1 | cut -d: -f1)
  [[ ", $depends" == *", $owner "* ]] || { echo "$lib ($owner) is missing from Depends: $depends" >&2; exit 1; }
done
"$unpacked/usr/bin/zapamix" --version | grep -qx "zapamix $(dpkg-deb -f "$deb" Version)"
"$unpacked/usr/bin/zapamix-tsv" --version >/dev/null
# Every tag lintian has is shown; an error or a warning fails.
echo "lintian --pedantic:"
lintian --pedantic --display-info --display-experimental --fail-on error,warning "$deb" 2>&1 |
  { grep -v '^running with root privileges' || true; } | tee "$here/build/lintian.log"
tags=$(grep -c '^[A-Z]: ' "$here/build/lintian.log" || true)
summary+=("package $(basename "$deb"): unpacked and run; lintian --pedantic: no errors or warnings,"
          "    other tags: $tags (build/lintian.log); in $((SECONDS - step)) s")

step=$SECONDS
cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DZAPAMIX_SANITIZE=ON -DZAPAMIX_BENCH=OFF \
  -DZAPAMIX_WERROR=ON
cmake --build "$here/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs" | tee "$here/build-sanitize/ctest.log"
summary+=("the same under AddressSanitizer and UndefinedBehaviorSanitizer:"
          "    $(ctest_summary "$here/build-sanitize/ctest.log"); in $((SECONDS - step)) s")

if [ -f "$here/tests/fuzz/CMakeLists.txt" ]; then
  step=$SECONDS
  CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -DCMAKE_BUILD_TYPE=Debug -DZAPAMIX_FUZZ=ON \
    -DZAPAMIX_TESTS=OFF -DZAPAMIX_BENCH=OFF -DZAPAMIX_WERROR=ON
  cmake --build "$here/build-fuzz" -j"$jobs"
  # Each target starts from its seeds (every seed runs first), in a directory
  # of its own, for a fixed short time; ./scripts/fuzz-long.sh runs them long.
  log="$here/build-fuzz/fuzz.log"
  : > "$log"
  echo "Fuzzing; the fuzzers' output goes to $log"
  fuzzed=()
  for fuzzer in "$here"/build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer")"
    echo "== $name" | tee -a "$log"
    work="$(mktemp -d)"
    mkdir "$work/corpus"
    if ! (cd "$work" && "$fuzzer" -max_total_time=20 -max_len=4096 -timeout=20 -rss_limit_mb=1024 \
          "$work/corpus" "$here/tests/fuzz/corpus/$name") >>"$log" 2>&1; then
      tail -n 40 "$log" >&2
      echo "$name found a fault; the input is in $work, the whole output in $log" >&2
      exit 1
    fi
    rm -rf "$work"
    fuzzed+=("$name")
  done
  summary+=("fuzz targets from their seeds, 20 s each, no findings: ${fuzzed[*]}"
            "    (build-fuzz/fuzz.log); in $((SECONDS - step)) s")
fi

echo
echo "Summary ($(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s):"
for line in "${summary[@]}"; do
  case $line in
    " "*) echo "  $line" ;;
    *) echo "  - $line" ;;
  esac
done
echo "all tests passed"
