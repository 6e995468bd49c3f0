# Shared by the shell checks of the test scripts (source it): named checks, failures counted,
# expectations on exit statuses and output files, and the end of a run. The caller sets `work`
# to a scratch folder; `begin NAME` gives each check its folder `out` below it.

failures=0

fail() {
    echo "FAIL - $current: $*"
    failures=$((failures + 1))
}
begin() {
    current=$1
    out="$work/$1"
    mkdir -p "$out"
}
expect_status() {
    [ "$1" -eq "$2" ] || fail "exit status $1, expected $2; stderr: $(tail -5 "$out/stderr")"
}
expect_in() {
    grep -qF -- "$2" "$1" || fail "'$2' missing from $(basename "$1"): $(head -3 "$1")"
}

# Ends the run: status 1 when a check failed; else 77 (skipped) with the reason when some checks
# could not run here; else 0.
finish() {
    local what=$1 skip_reason=${2:-}
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    if [ -n "$skip_reason" ]; then
        echo "SKIPPED: $skip_reason; the checks that could run here passed"
        exit 77
    fi
    echo "all $what checks passed"
    exit 0
}
