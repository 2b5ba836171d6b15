# Steps shared by scripts/test and scripts/run, kept apart so that tests/scripts/script_steps_test.sh can
# run them on stand-ins. Source it; each function returns non-zero with a message on stderr.

# The compile jobs to run: LUMAKIN_JOBS when set; else the cores, but at most one job per 2.5 GB of
# available memory (the sanitizer build's heaviest units take about 2 GB each), and at least one.
# build_jobs [CORES AVAILABLE_KB] takes the figures given instead of this machine's.
build_jobs() {
    if [[ -n "${LUMAKIN_JOBS:-}" ]]; then
        echo "$LUMAKIN_JOBS"
        return 0
    fi
    local cores=${1:-$(nproc)}
    local available_kb=${2:-$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null)}
    local jobs=$cores
    if [[ -n "$available_kb" ]]; then
        local by_memory=$((available_kb / (2560 * 1024)))
        ((by_memory < jobs)) && jobs=$by_memory
    fi
    ((jobs < 1)) && jobs=1
    echo "$jobs"
}

# run_fuzz SCRIPT: runs the fuzz script; one that is missing or not executable is a failure.
run_fuzz() {
    local script=$1
    if [[ ! -x "$script" ]]; then
        echo "fuzz: $script is missing or not executable: the fuzz run cannot run" >&2
        return 1
    fi
    "$script"
}

# run_bench_smoke BINARY LOG: runs every benchmark once, briefly (the figures come from a release build,
# scripts/bench). Fails when the binary is missing, when it fails, or when any benchmark reports an error
# (which it does with exit status 0).
run_bench_smoke() {
    local binary=$1 log=$2
    if [[ ! -x "$binary" ]]; then
        echo "benchmarks: $binary is missing: the smoke run cannot run" >&2
        return 1
    fi
    rm -f "$log.json"
    if ! "$binary" --benchmark_min_time=0.001 --benchmark_out="$log.json" --benchmark_out_format=json \
        >"$log" 2>&1; then
        cat "$log"
        echo "benchmarks failed" >&2
        return 1
    fi
    if [[ ! -s "$log.json" ]] || grep -q '"error_occurred": true' "$log.json"; then
        grep -F 'ERROR OCCURRED' "$log" || cat "$log"
        echo "benchmarks: a benchmark reported an error" >&2
        return 1
    fi
}
