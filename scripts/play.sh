#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine and starts the game on the sample data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
cd "$root/build/data"
exec "$root/build/larkwind"
