#!/usr/bin/env bash
# Sets up, builds and starts the program (the launcher unless arguments say otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/app/lanarcade" "$@"
