#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz (the normal g++
# build is untouched), then, with "smoke", runs each for a short while over
# its seed corpus; with "run", runs the named targets (default all) for the
# given time each, keeping what they find in build/fuzz/corpus-<target>.
#   fuzz/build.sh [smoke [seconds]]
#   fuzz/build.sh run SECONDS [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/fuzz
jobs=${RAVIX_JOBS:-2}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # -O1 with line tables only: instrumented code that still compiles quickly
  # and reports findings with file and line.
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++ -DRAVIX_FUZZ=ON -DRAVIX_BUILD_TESTS=OFF -DRAVIX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target compute_fuzz document_fuzz strings_fuzz rates_fuzz decimal_fuzz >&2

if [ "${1:-}" = run ]; then
  seconds=${2:?seconds per target}
  shift 2
  targets=("$@")
  [ ${#targets[@]} -gt 0 ] || targets=(compute document strings rates decimal)
  for target in "${targets[@]}"; do
    corpus=$dir/corpus-$target
    mkdir -p "$corpus"
    scratch=$(mktemp -d)
    echo "== fuzz run: $target (${seconds}s), corpus $corpus"
    # -len_control=0: try long inputs from the start instead of growing
    # them slowly, so long lines are reached within a run of minutes.
    status=0
    TMPDIR="$scratch" "$dir/fuzz/${target}_fuzz" "$corpus" fuzz/corpus/$target -max_total_time="$seconds" \
      -max_len=$(case $target in compute|document) echo 16384 ;; *) echo 8192 ;; esac) -len_control=0 -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/" || status=$?
    rm -rf "$scratch"
    [ "$status" -eq 0 ] || { echo "fuzz run: $target failed" >&2; exit 1; }
  done
  exit 0
fi

[ "${1:-}" = smoke ] || exit 0
seconds=${2:-20}
for target in compute document strings rates decimal; do
  echo "== fuzz smoke: $target (${seconds}s)"
  # A scratch copy of the seeds, so the committed corpus stays small.
  work=$(mktemp -d)
  cp fuzz/corpus/$target/* "$work"/
  max_len=$(case $target in compute|document) echo 4096 ;; *) echo 8192 ;; esac)
  status=0
  TMPDIR="$work" "$dir/fuzz/${target}_fuzz" "$work" -max_total_time="$seconds" -max_len="$max_len" \
    -rss_limit_mb=2048 -timeout=5 -print_final_stats=1 -artifact_prefix="$work/" >"$work.log" 2>&1 || status=$?
  tail -n 12 "$work.log"
  # Keep what reproduces a failure next to the build.
  [ "$status" -eq 0 ] || cp "$work"/crash-* "$work"/oom-* "$work"/timeout-* "$dir"/ 2>/dev/null || true
  rm -rf "$work" "$work.log"
  [ "$status" -eq 0 ] || { echo "fuzz smoke: $target failed" >&2; exit 1; }
done
