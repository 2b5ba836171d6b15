#!/usr/bin/env bash
# The build flags of the game's executables, as each reports them: the one of this build and the one of
# the production configuration (which scripts/test builds first).
#   build_flags_test.sh EXECUTABLE FLAVOUR PROD_EXECUTABLE     (FLAVOUR: debug or production)
set -euo pipefail
executable=$1 flavour=$2 prod=${3:-}

fail() {
    echo "build_flags_test: $*" >&2
    exit 1
}
expect_flags() {
    local binary=$1 kind=$2 expected
    case $kind in
    debug) expected="debug build (IsProdVersion off, IsDebugVersion on)" ;;
    production) expected="production build (IsProdVersion on, IsDebugVersion off)" ;;
    *) fail "unknown flavour $kind" ;;
    esac
    [[ -x "$binary" ]] || fail "no executable at $binary"
    local reported
    reported=$("$binary" --version) || fail "$binary --version failed"
    [[ "$reported" == *"$expected"* ]] || fail "$binary reports \"$reported\", not a $kind build"
    echo "ok: $binary is a $kind build"
}

expect_flags "$executable" "$flavour"
[[ -n "$prod" ]] || fail "no production executable given: configure with -DLUMAKIN_PROD_EXECUTABLE=PATH (scripts/test builds it)"
expect_flags "$prod" production
