#!/usr/bin/env bash
# The steps of scripts/test and scripts/run (scripts/lib/steps.sh), run on stand-ins.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/steps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
    else
        echo "FAILED: $name"
        failures=$((failures + 1))
    fi
}
# Runs a step that must fail; its message must name what is wrong.
fails_saying() {
    local fragment=$1
    shift
    if "$@" >"$work/out" 2>&1; then
        return 1
    fi
    grep -qF -- "$fragment" "$work/out"
}

unset LUMAKIN_JOBS
gb=$((1024 * 1024))
check "with memory to spare the cores set the jobs" test "$(build_jobs 8 $((64 * gb)))" = 8
check "one job per 2.5 GB of available memory" test "$(build_jobs 15 $((6 * gb)))" = 2
check "at least one job" test "$(build_jobs 4 1000)" = 1
check "LUMAKIN_JOBS wins" test "$(LUMAKIN_JOBS=3 build_jobs 15 1000)" = 3
check "this machine gets a number" test "$(build_jobs)" -ge 1

# A stand-in benchmark binary: writes the JSON report Google Benchmark writes, exits with the given status.
make_bench() {
    local name=$1 error=$2 status=$3
    cat >"$work/$name" <<STANDIN
#!/usr/bin/env bash
for argument in "\$@"; do
    case \$argument in --benchmark_out=*) out=\${argument#--benchmark_out=} ;; esac
done
if [[ $error == true ]]; then echo "BM_Something     ERROR OCCURRED: 'no fixture'"; fi
printf '{\n  "benchmarks": [\n    {\n      "name": "BM_Something",\n      "error_occurred": %s\n    }\n  ]\n}\n' $error >"\$out"
exit $status
STANDIN
    chmod +x "$work/$name"
}
make_bench clean false 0
make_bench erring true 0
make_bench crashing false 3
check "clean benchmarks pass" run_bench_smoke "$work/clean" "$work/clean.log"
check "a benchmark reporting an error fails the run" fails_saying "reported an error" run_bench_smoke "$work/erring" "$work/erring.log"
check "a failing benchmark binary fails the run" fails_saying "benchmarks failed" run_bench_smoke "$work/crashing" "$work/crashing.log"
check "a missing benchmark binary fails the run" fails_saying "is missing" run_bench_smoke "$work/absent" "$work/absent.log"

printf '#!/usr/bin/env bash\necho fuzzed\n' >"$work/fuzz"
check "a missing fuzz script fails the run" fails_saying "missing or not executable" run_fuzz "$work/fuzz"
chmod +x "$work/fuzz"
check "the fuzz script runs" run_fuzz "$work/fuzz"

((failures == 0)) || { echo "$failures failed"; exit 1; }
