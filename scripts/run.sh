#!/usr/bin/env bash
# Builds Zapamix (without its tests) and starts it in this terminal, in the
# current directory; arguments go to the program (./scripts/run.sh -C DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -DZAPAMIX_TESTS=OFF
cmake --build "$here/build" -j"$(nproc)" --target zapamix zapamix-tsv
exec "$here/build/zapamix" "$@"
