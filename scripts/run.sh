#!/usr/bin/env bash
# Builds Zapamix and starts it in this terminal, in the current directory.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target zapamix >/dev/null
exec "$here/build/zapamix"
