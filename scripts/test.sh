#!/usr/bin/env bash
# The project's test command. Builds everything and runs every test, then builds the network
# core alone under ThreadSanitizer and runs its tests, then the network core and the engine
# (no backends, no games) under AddressSanitizer and runs their tests, then fuzzes datagram
# decoding and each game server's dispatch for a bounded time. Stops at the first failing step.
#
# The last line sums up the tests of every step: "N passed, N failed, N skipped". Each ctest
# test counts once, each fuzz run counts as one test, and a build that fails counts as one
# failure.
#
# Environment: FUZZ_SECONDS (default 60) bounds the fuzz run of datagram decoding,
# SERVER_FUZZ_SECONDS (default half of that) the run of each game server.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
server_fuzz_seconds=${SERVER_FUZZ_SECONDS:-$((fuzz_seconds / 2))}

passed=0
failed=0
skipped=0
step_lines=()
started_at=$SECONDS

print_summary() {
    echo
    echo "==== summary ($(((SECONDS - started_at) / 60)) min $(((SECONDS - started_at) % 60)) s)"
    local line
    for line in "${step_lines[@]}"; do echo "  $line"; done
    echo "$passed passed, $failed failed, $skipped skipped"
}
trap print_summary EXIT

banner() { echo; echo "==== $*"; }

# A build step: its failure ends the run.
build() {
    local name=$1
    shift
    banner "$name"
    local begin=$SECONDS
    if "$@"; then
        step_lines+=("$name: built ($((SECONDS - begin)) s)")
    else
        failed=$((failed + 1))
        step_lines+=("$name: BUILD FAILED")
        exit 1
    fi
}

# Runs ctest in a build folder and adds its counts; a failing test ends the run.
run_ctest() {
    local name=$1 dir=$2
    shift 2
    banner "$name"
    local begin=$SECONDS log="$dir/test-sh-ctest.log"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}

    # ctest's own report: "N tests failed out of M", and "(Skipped)"/"(Disabled)" lines for
    # tests that did not run; those count as skipped, not passed.
    local total failures skips
    total=$(grep -oE 'tests failed out of [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
    failures=$(grep -oE '[0-9]+ tests failed out of' "$log" | grep -oE '^[0-9]+' | tail -1)
    skips=$(grep -cE '\((Skipped|Disabled)\)$' "$log")
    if [ -z "$total" ] || [ -z "$failures" ]; then
        # No report at all (no tests found, ctest itself failed): one failure.
        total=1 failures=1 skips=0
    elif [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
        failures=1
    fi
    passed=$((passed + total - failures - skips))
    failed=$((failed + failures))
    skipped=$((skipped + skips))
    step_lines+=("$name: $((total - failures - skips)) passed, $failures failed, $skips skipped ($((SECONDS - begin)) s)")
    [ "$status" -eq 0 ] || exit 1
}

# run_fuzz NAME SECONDS SEEDS LOG COMMAND...: fuzzes for SECONDS with COMMAND (the fuzzer and
# its own options, maybe behind a launcher) over a copy of the seed folder, so the run never
# writes into the repo.
run_fuzz() {
    local name=$1 seconds=$2 seeds=$3 log=$4
    shift 4
    banner "$name"
    local begin=$SECONDS corpus artifacts="$root/build-fuzz/artifacts"
    corpus=$(mktemp -d "${TMPDIR:-/tmp}/lanarcade-fuzz.XXXXXX")
    cp "$seeds"/* "$corpus"/
    mkdir -p "$artifacts"
    # libFuzzer exits 77 on a finding by default, which reads as "skipped" to some tools.
    "$@" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" >"$artifacts/$log" 2>&1
    local status=$?
    rm -rf "$corpus"
    # The run's progress lines go to a log; the end of it says how it went.
    tail -n 25 "$artifacts/$log"
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        step_lines+=("$name: passed (${seconds} s of fuzzing, $((SECONDS - begin)) s in all)")
    else
        failed=$((failed + 1))
        step_lines+=("$name: FAILED with status $status; the input is in $artifacts")
        exit 1
    fi
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

sanitized_only=(-DLANARCADE_SANITIZED_ONLY=ON -DLANARCADE_BENCH=OFF)

build "build" "$root/scripts/setup.sh" "$root/build"
# How the tests that open sockets run here: each in a network namespace of its own, or on the
# machine's loopback (then tests on the games' fixed ports take turns).
isolation=$("$root/tests/support/isolated.sh" --probe)
echo "network tests: $isolation"
step_lines+=("network tests: $isolation")
run_ctest "tests" "$root/build"

build "build with ThreadSanitizer" \
    "$root/scripts/setup.sh" "$root/build-tsan" "${sanitized_only[@]}" -DLANARCADE_SANITIZE=thread
run_ctest "network tests with ThreadSanitizer" "$root/build-tsan" -L '^net$'

build "build with AddressSanitizer" \
    "$root/scripts/setup.sh" "$root/build-asan" "${sanitized_only[@]}" -DLANARCADE_SANITIZE=address
run_ctest "network and engine tests with AddressSanitizer" "$root/build-asan" -L '^(net|engine)$'

# The fuzz targets need clang's libFuzzer; only they and what they link are built, with their
# seeds. Their warnings are not a gate (g++ is), so clang's extra warnings do not fail them.
configure_fuzz() {
    cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DLANARCADE_FUZZ=ON -DLANARCADE_WERROR=OFF \
        "${sanitized_only[@]}" >/dev/null &&
        cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_targets
}
build "build the fuzz targets" configure_fuzz
fuzz_dir=$root/build-fuzz/tests/fuzz
run_fuzz "fuzzing datagram decoding" "$fuzz_seconds" "$root/tests/fuzz/corpus" fuzz.log \
    "$fuzz_dir/datagram_fuzzer"
# One run per game server (a file under tests/fuzz/servers/ each), over the seeds and the
# dictionary that the build wrote from the server's message table. The server half opens a
# socket, so the run gets a network namespace of its own where one can be made.
for source in "$root"/tests/fuzz/servers/*.cpp; do
    server=$(basename "$source" .cpp)
    run_fuzz "fuzzing the $server server" "$server_fuzz_seconds" "$fuzz_dir/corpus-$server" \
        "$server-server-fuzz.log" "$root/tests/support/isolated.sh" \
        "$fuzz_dir/${server}_server_fuzzer" -dict="$fuzz_dir/$server.dict"
done
