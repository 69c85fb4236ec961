#!/usr/bin/env bash
# Records the sample data's attract demos again: scripts/record-demos.sh [BUILD_DIR]
#
# Each heroine of the demo list flies stage 89 through the frame runner with the shot held,
# weaving by a key script of her own, in manual power-up mode, the way the game records a
# demo when stage 89 is chosen from the stage select. The first 3,600 recorded frames become
# tools/datagen/demos/Key<name>.dat, which the data generator ships as it is. That file is
# then played once as the attract demo, and the hash of every play frame of that replay goes
# to Key<name>.hashes, which the replay test compares the attract demos against (a demo shows
# its logo, an object the recording did not have, so the recording's own lines differ by
# it). Run it, and commit both, whenever play changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
demos=$root/tools/datagen/demos
frames=3600

"$root/scripts/build.sh" "$build" >/dev/null
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
[ -z "${KEEP:-}" ] || echo "record-demos: the runs are kept in $work" >&2

# name heroine difficulty, as the demo list plays them (every demo at level 1, the level a
# fresh save records at).
while read -r name heroine difficulty; do
  folder=$work/$name
  mkdir -p "$folder"
  for entry in "$build"/data/*; do ln -s "$entry" "$folder/"; done
  # Shot held throughout; a weave of moves drawn from a seed; a power-up press now and then,
  # which manual mode needs. The first seed whose flight lasts the whole demo is kept.
  for attempt in $(seq 0 39); do
    awk -v seed=$((heroine * 200 + attempt)) -v frames="$frames" 'BEGIN {
      srand(seed)
      split("Up|Down|Left|Right|Up Right|Down Right|Up Left|Down Left", moves, "|")
      print "0- Z"
      for (f = 40; f < frames + 200; f += 24 + int(rand() * 20))
        printf "%d-%d %s\n", f, f + 6 + int(rand() * 14), moves[1 + int(rand() * 8)]
      for (f = 150; f < frames; f += 420) printf "%d X\n", f
    }' > "$folder/keys.txt"
    rm -f "$folder/Key$name.dat"
    "$build/runner" --data "$folder" --stage 89 --heroine "$heroine" --name "$name" --difficulty "$difficulty" \
      --keys "$folder/keys.txt" --frames $((frames + 100)) < /dev/null > "$folder/run.txt"
    size=$(stat -c %s "$folder/Key$name.dat")
    [ -z "${VERBOSE:-}" ] || echo "  $name seed $attempt: $((size / 6)) frames" >&2
    [ "$size" -lt $((frames * 6)) ] || break
  done
  if [ "$size" -lt $((frames * 6)) ]; then
    echo "record-demos: no flight of $name lasted $frames frames" >&2
    exit 1
  fi
  head -c $((frames * 6)) "$folder/Key$name.dat" > "$demos/Key$name.dat"
  # The replay: the sample data with the new key file in a demo folder of its own.
  replay=$work/$name-replay
  mkdir -p "$replay/GameData/demo"
  for entry in "$build"/data/*; do [ "$(basename "$entry")" = GameData ] || ln -s "$entry" "$replay/"; done
  for entry in "$build"/data/GameData/*; do [ "$(basename "$entry")" = demo ] || ln -s "$entry" "$replay/GameData/"; done
  cp "$demos/Key$name.dat" "$replay/GameData/demo/"
  "$build/runner" --data "$replay" --stage 89 --demo --heroine "$heroine" --name "$name" --difficulty "$difficulty" \
    --level 1 --frames $((frames + 100)) < /dev/null > "$replay/run.txt"
  awk -v n=$((frames + 1)) '/ play .* hash [0-9a-f]+$/ && count++ < n { print $NF }' "$replay/run.txt" > "$demos/Key$name.hashes"
  echo "recorded $name: $frames frames"
done <<'LIST'
Lumi 0 1
Wenna 1 1
Oskra 2 1
Verel 3 1
Teyla 5 1
LIST
