#!/usr/bin/env bash
# Builds Zapamix and starts it in this terminal, in the current directory;
# arguments go to the program (./scripts/run.sh -C DIR). A fresh build
# directory is set up without the tests, whose tools ./scripts/test.sh
# installs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
options=()
[ -f "$here/build/CMakeCache.txt" ] || options=(-DZAPAMIX_TESTS=OFF)
cmake -S "$here" -B "$here/build" "${options[@]}"
cmake --build "$here/build" -j"$(nproc)" --target zapamix zapamix-tsv
exec "$here/build/zapamix" "$@"
