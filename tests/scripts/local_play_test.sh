#!/usr/bin/env bash
# End to end: scripts/local-play with the game's executable, the loopback fakes and the sign-in emulator.
# A script that succeeds, a script that fails, and a stop signal while the game waits for its terminal;
# each time every process that local play started must be gone afterwards, with its temporary folder.
#   tests/scripts/local_play_test.sh BUILD_DIR
set -uo pipefail
build_dir=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumakin-local-play-test-XXXXXX")
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

expect_in() {
    local file=$1 text=$2
    grep -qF -- "$text" "$file" || fail "$(basename "$file") lacks: $text"
}

# Every process group local play reported (its services and the game) has ended, and its folder is gone.
expect_all_stopped() {
    local err=$1 pid
    local pids
    pids=$(grep -o '(pid [0-9]*)' "$err" | grep -o '[0-9]*')
    [[ $(wc -w <<<"$pids") -eq 4 ]] || fail "expected four started processes in: $(cat "$err")"
    for pid in $pids; do
        if kill -0 -- "-$pid" 2>/dev/null || kill -0 "$pid" 2>/dev/null; then
            fail "process $pid is still running"
            kill -KILL -- "-$pid" "$pid" 2>/dev/null
        fi
    done
    [[ -z $(ls -A "$scratch/tmp") ]] || fail "left behind: $(ls -A "$scratch/tmp")"
}

# Bounded: a local play that hangs is stopped as a user would stop it.
run_local_play() {
    TMPDIR="$scratch/tmp" timeout -k 20 300 "$source_dir/scripts/local-play" "$build_dir" "$@"
}

mkdir -p "$scratch/tmp"
unset LUMAKIN_PREFS_PATH

echo "== a script that succeeds"
cat >"$scratch/play.txt" <<'SCRIPT'
# the welcome view names the services it was pointed at
wait 0.2
type Name Mira
press Continue
show
quit
SCRIPT
run_local_play --script "$scratch/play.txt" >"$scratch/out1" 2>"$scratch/err1"
status=$?
cat "$scratch/out1"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err1")"
address_of() { sed -n "s|^local play: $1 on \(http://[^ ]*\) (pid [0-9]*)\$|\1|p" "$scratch/err1"; }
backend=$(address_of "fake backend")
ai=$(address_of "fake AI character service")
auth=$(address_of "sign-in emulator")
[[ $backend == http://127.0.0.1:* && $ai == http://127.0.0.1:* && $auth == http://127.0.0.1:* ]] ||
    fail "service addresses missing: $(cat "$scratch/err1")"
expect_in "$scratch/out1" "label Welcome/Backend \"Backend $backend\""
expect_in "$scratch/out1" "label Welcome/AiService \"AI service $ai\""
expect_in "$scratch/out1" "label Welcome/SignIn \"Sign-in $auth/identitytoolkit.googleapis.com\""
expect_in "$scratch/out1" "> press Continue"
expect_in "$scratch/out1" "label Hello/Greeting \"Hello, Mira!\""
expect_all_stopped "$scratch/err1"

echo "== a script that fails"
printf 'wait 0.2\npress Nowhere\nquit\n' >"$scratch/fail.txt"
run_local_play --script "$scratch/fail.txt" >"$scratch/out2" 2>"$scratch/err2"
status=$?
[[ $status -eq 1 ]] || fail "exit status $status after a failing command"
expect_in "$scratch/out2" "error: No object \`Nowhere\`"
expect_all_stopped "$scratch/err2"

echo "== stopped while the game waits for its terminal"
mkfifo "$scratch/input"
TMPDIR="$scratch/tmp" "$source_dir/scripts/local-play" "$build_dir" <"$scratch/input" >"$scratch/out3" 2>"$scratch/err3" &
play=$!
exec 3>"$scratch/input" # the terminal stays open and silent
for _ in $(seq 1800); do
    grep -q '^\[screen WelcomeScreen' "$scratch/out3" && break
    kill -0 "$play" 2>/dev/null || break
    sleep 0.1
done
grep -q '^\[screen WelcomeScreen' "$scratch/out3" || fail "the game did not show its screen: $(cat "$scratch/err3")"
kill -TERM "$play"
wait "$play"
status=$?
exec 3>&-
[[ $status -eq 143 ]] || fail "exit status $status after SIGTERM"
expect_all_stopped "$scratch/err3"

rm -rf "$scratch"
if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "local play: all checks passed"
