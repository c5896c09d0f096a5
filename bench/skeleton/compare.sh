#!/usr/bin/env bash
# Today's skeleton runtime against another revision's, side by side in one sitting: both built
# -O2 with the same benchmark source, run alternately, each run pinned to the same core. First
# both sides dump every animation of the game's rigs at a spread of times; the figures are only
# printed when the poses agree.
# Usage (from the repository root): bench/skeleton/compare.sh [REVISION] [RUNS] [CORE]
#   REVISION  the runtime to compare with (default main)
#   RUNS      runs per side (default 5); medians are printed
#   CORE      the CPU both sides run on (default 2)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
revision=${1:-main}
runs=${2:-5}
core=${3:-2}
work="$root/build/skeleton-compare"
rm -rf "$work/old" "$work/new"
mkdir -p "$work/old" "$work/new"
git -C "$root" archive "$revision" Source/platform/skeleton | tar -x -C "$work/old"
mkdir -p "$work/new/Source/platform"
cp -r "$root/Source/platform/skeleton" "$work/new/Source/platform/"
for side in old new; do
    cmake -S "$root/bench/skeleton/compare" -B "$work/build-$side" -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTARNWICK_SKELETON_ROOT="$work/$side" \
        -DTARNWICK_SOURCE_DIR="$root" >/dev/null
    cmake --build "$work/build-$side" -j6 >/dev/null
done
# The same poses on both sides: every animation of every rig in Assets/Art, at 13 times.
for json in "$root"/Assets/Art/*.json; do
    atlas="${json%.json}.atlas"
    [ -f "$atlas" ] || continue
    for animation in $(python3 -c 'import json, sys; print(" ".join(json.load(open(sys.argv[1])).get("animations", {})))' "$json"); do
        for side in old new; do
            "$work/build-$side/skeleton-dump" "$atlas" "$json" "$animation" 0 0.05 0.1 0.15 0.2 0.3 0.4 0.5 0.7 0.9 1.2 1.6 2.5 \
                >"$work/$side-pose.txt" 2>&1 || true
        done
        if ! cmp -s "$work/old-pose.txt" "$work/new-pose.txt"; then
            echo "the poses differ: $(basename "$json") $animation" >&2
            diff "$work/old-pose.txt" "$work/new-pose.txt" | head -n 10 >&2
            exit 1
        fi
    done
done
for side in old new; do "$work/build-$side/bench_skeleton" --poses >"$work/$side-bench-poses.txt"; done
if ! cmp -s "$work/old-bench-poses.txt" "$work/new-bench-poses.txt"; then
    echo "the benchmark's own poses differ" >&2
    exit 1
fi
echo "poses: every animation of every rig in Assets/Art, and 120 frames of both benchmark rigs, alike on both sides"
for run in $(seq 1 "$runs"); do
    for side in old new; do
        taskset -c "$core" "$work/build-$side/bench_skeleton" --benchmark_filter='/1$' \
            --benchmark_min_time=0.5 --benchmark_format=json >"$work/$side-$run.json"
    done
done
python3 - "$work" "$runs" "$revision" <<'PY'
import json, statistics, sys
work, runs, revision = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def times(side):
    out = {}
    for run in range(1, runs + 1):
        for b in json.load(open(f"{work}/{side}-{run}.json"))["benchmarks"]:
            out.setdefault(b["name"], []).append(b["per_instance_frame"] * 1e6)
    return out
old, new = times("old"), times("new")
print(f"{'microseconds per instance per frame':40s} {revision:>10s} {'today':>10s} {'speed-up':>9s}  (medians of {runs})")
for name in old:
    a, b = statistics.median(old[name]), statistics.median(new[name])
    print(f"{name:40s} {a:10.3f} {b:10.3f} {a / b:8.2f}x")
PY
