#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine and runs the whole test suite headless:
# the normal build, the same suite under AddressSanitizer + UndefinedBehaviorSanitizer,
# a check that clang's sample data are gcc's bytes, a short bounded run of every fuzz target,
# and the demo replays of the clang build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${LARKWIND_FUZZ_SECONDS:-20}

"$root/scripts/install-deps.sh"

echo "== build and test"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build and test under the sanitizers"
"$root/scripts/build.sh" "$root/build-asan" -DLARKWIND_SANITIZE=ON -DLARKWIND_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== clang build with the fuzz targets"
"$root/scripts/build.sh" "$root/build-fuzz" -DLARKWIND_FUZZ=ON -DLARKWIND_SANITIZE=ON -DLARKWIND_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
echo "== the sample data are the same bytes from gcc and from clang"
# The generator's manifest holds a hash of every file it wrote.
cmp "$root/build/data/.datagen-manifest" "$root/build-fuzz/data/.datagen-manifest"

echo "== fuzz targets (${fuzz_seconds}s each)"
shopt -s nullglob
for target in "$root"/build-fuzz/tests/fuzz_*; do
  name=$(basename "$target")
  corpus="$root/build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/tests/fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=
  echo "-- $name"
  # An input that runs for half a minute counts as a hang.
  "$target" -max_total_time="$fuzz_seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$root/build-fuzz/$name-" "$corpus" ${seeds:+"$seeds"} \
    > "$root/build-fuzz/$name.log" 2>&1 || { tail -50 "$root/build-fuzz/$name.log"; exit 1; }
done
# The recorded demos replay frame by frame when the game is built by the other compiler too.
echo "== the sample demos replay in the clang build"
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-fuzz" -R SampleDemos --output-on-failure -j "$jobs"
echo "== all tests passed"
