#!/usr/bin/env bash
# The source tree holds no co_await on a temporary that g++ 12.2 destroys twice
# (tools/lint/coawait_temporaries.py), and the check itself tells such a co_await from a safe one.
#   tests/scripts/coawait_temporaries_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
lint="$source_dir/tools/lint/coawait_temporaries.py"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumakin-coawait-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

check_sample() {
    local expected=$1 code=$2
    rm -rf "$scratch/repo" && mkdir -p "$scratch/repo" && git -C "$scratch/repo" init -q
    printf '%s\n' "$code" >"$scratch/repo/sample.cpp"
    python3 "$lint" "$scratch/repo" >/dev/null
    local status=$?
    if [[ $status -ne $expected ]]; then
        echo "FAILED: the check answered $status (expected $expected) for: $code"
        failures=$((failures + 1))
    fi
}

check_sample 1 'Task<void> F(std::shared_ptr<int> p) { co_await WaitUntil([p] { return *p > 0; }); }'
check_sample 1 'Task<void> F() { co_await Send(Request{"id", 1}); }'
check_sample 1 'Task<void> F(std::string s) { co_await WaitUntil([s = std::move(s)]() { return s.empty(); }); }'
check_sample 0 'Task<void> F() { co_await WaitUntil([this] { return _done; }); co_await Delay(0.5f); }'
check_sample 0 'Task<void> F() { auto p = [q] { return true; }; co_await WaitUntil(std::move(p)); }'
check_sample 0 'Task<void> F() { co_await Send("a{b}"); } // co_await X([p] {})'

python3 "$lint" "$source_dir" || failures=$((failures + 1))
if ((failures)); then
    exit 1
fi
echo "coawait_temporaries_test: passed"
