#!/usr/bin/env bash
# The fourth host of the soak: once the players play, it floods the cube host (host 1), the
# tic-tac-toe host (host 2) and the pool, shooter or brawler host (host 5) with one row of hostile traffic
# for a bounded time, marks when the flood began and ended for the bots, then gathers every device's
# figures, prints them and fails when any device failed.
#
#   [SOAK_GAMES="cubes tictac"] flood.sh ROW FLOOD_TOOL CUBE_PLAYER_IDS
#
# SOAK_GAMES names the games that play in this run (default: cubes, tictac and pool); only their
# hosts are flooded, waited for and reported, so that the games can be soaked apart where two
# cores would not carry them all at once. Pool, the shooter and the brawler share hosts 5 and 6,
# so a run names one of them.
#
# ROW is joins, huge, long-move, malformed, forged-leave, ping or none; CUBE_PLAYER_IDS are the two
# cube bots' ids, comma-separated (the tic-tac-toe, pool and shooter players' ids come from their
# hosts' logs, for the forged leaves; the brawler's server logs names, so its players' ids are
# heard from their moves on the air, as an attacker would take them). Timeline (seconds since the hosts started): the flood runs from 10 to
# 25; the cube bots move until 30; the same traffic comes again from 31 to 35, and the hosts
# are asked to quit at 32, in the middle of it.
set -uo pipefail

row=$1
tool=$2
cube_ids=$3

readonly FLOOD_AT=10
readonly FLOOD_SECONDS=15
readonly QUIT_FLOOD_AT=31
readonly QUIT_FLOOD_SECONDS=4
readonly COLLECT_UNTIL=60
games=" ${SOAK_GAMES:-cubes tictac pool} "
plays() { [[ $games == *" $1 "* ]]; }
DEVICES=()
plays cubes && DEVICES+=(cubes-host "bot-${cube_ids%,*}" "bot-${cube_ids#*,}")
plays tictac && DEVICES+=(tictac-host tictac-guest)
plays pool && DEVICES+=(pool-host pool-guest pool-relays)
plays shooter && DEVICES+=(shooter-host shooter-guest shooter-relays)
plays brawler && DEVICES+=(brawler-host brawler-guest brawler-relays)
readonly DEVICES

out=$LAN_OUT_DIR
cubes=$LAN_SUBNET.1
tictac=$LAN_SUBNET.2
pool=$LAN_SUBNET.5
shooter=$LAN_SUBNET.5
brawler=$LAN_SUBNET.5
started=$SECONDS
mkdir -p "$out/figures"
rm -f "$out/flood.marks" "$out/flood.out" "$out/summary.txt"
# The devices clear their own figures as they start; a relay check's figures of an earlier run
# would stand in for this run's until its check has written them.
for device in "${DEVICES[@]}"; do
    [[ $device == *-relays ]] && rm -f "$out/figures/$device.txt"
done

# One CPU sends about 5,000 malformed datagrams of 60 kB a second over the test network. Two
# senders per host, where the machine has the CPUs beside the seven devices, come near what a
# host's network takes in: beyond that the kernel drops the fragments before the host sees
# them (each host's figures show its network's counters). SOAK_FLOOD_SENDERS sets it by hand.
senders=${SOAK_FLOOD_SENDERS:-$((($(nproc) - 7) / 3))}
[ "$senders" -ge 1 ] || senders=1
[ "$senders" -le 2 ] || [ -n "${SOAK_FLOOD_SENDERS:-}" ] || senders=2

ms() { date +%s%3N; }
log() { echo "flood host: $*"; }

players_ready() {
    { ! plays cubes || { [ -e "$out/ready.${cube_ids%,*}" ] && [ -e "$out/ready.${cube_ids#*,}" ]; }; } &&
        { ! plays tictac || grep -aqF '[INFO] Total players: 2' "$out/tictac-host.log" 2>/dev/null; } &&
        { ! plays pool || grep -aqF '[INFO] Total players: 2' "$out/pool-host.log" 2>/dev/null; } &&
        { ! plays shooter || grep -aqF '[INFO] Total players: 2' "$out/shooter-host.log" 2>/dev/null; } &&
        { ! plays brawler || grep -aqF '[INFO] Total players: 2' "$out/brawler-host.log" 2>/dev/null; }
}
while ! players_ready && [ $((SECONDS - started)) -lt "$FLOOD_AT" ]; do sleep 0.1; done
players_ready || log "the players were not all in their games at ${FLOOD_AT} s; flooding anyway"
while [ $((SECONDS - started)) -lt "$FLOOD_AT" ]; do sleep 0.05; done

# The first two players a host logged.
player_ids() {
    grep -ao 'player [0-9a-f]\{17\}: logged!' "$1" 2>/dev/null |
        head -2 | cut -d' ' -f2 | tr -d ':' | paste -sd,
}
tictac_ids=$(player_ids "$out/tictac-host.log")
pool_ids=$(player_ids "$out/pool-host.log")
shooter_ids=$(player_ids "$out/shooter-host.log")
brawler_ids=""
if plays brawler; then
    brawler_ids=$(timeout 5 "${SOAK_PYTHON:-python3}" "$(dirname "$0")/../brawler/forge_sniffed.py" \
        "$brawler" 2 2>>"$out/flood.out")
    log "brawler players heard on the air: $brawler_ids"
fi

# One flood per host, side by side; each ends by itself.
flood() {
    local to=$1 game=$2
    shift 2
    "$tool" "$@" --to "$to" --game "$game" --subnet "$LAN_SUBNET" 2>&1 | tee -a "$out/flood.out"
}
# The hosts of the games that play, as "address game" pairs.
targets=()
plays cubes && targets+=("$cubes cubes")
plays tictac && targets+=("$tictac tictac")
plays pool && targets+=("$pool pool")
plays shooter && targets+=("$shooter shooter")
plays brawler && targets+=("$brawler brawler")
flood_all() {
    local target
    for target in "${targets[@]}"; do flood ${target} "$@" & done
    wait
}

# The row's traffic to the hosts for `seconds`; returns once every sender is done.
send_row() {
    local seconds=$1 target
    case $row in
        joins)
            flood_all joins --rate 1000 --seconds "$seconds"
            ;;
        huge)
            # A join burst first keeps the host busy while the huge datagrams pile up.
            for target in "${targets[@]}"; do
                set -- $target
                { flood "$1" "$2" joins --rate 20000 --count 1000 &&
                    flood "$1" "$2" huge --rate 2000 --count 256; } &
            done
            wait
            ;;
        long-move)
            ! plays cubes || flood "$cubes" cubes long-move --rate 2000 --seconds "$seconds"
            ;;
        malformed)
            flood_all malformed --rate 46000 --seconds "$seconds" --threads "$senders"
            ;;
        forged-leave)
            ! plays cubes || flood "$cubes" cubes forged-leave --rate 1000 --seconds "$seconds" \
                --player-ids "$cube_ids" &
            ! plays tictac || flood "$tictac" tictac forged-leave --rate 1000 \
                --seconds "$seconds" --player-ids "$tictac_ids" &
            ! plays pool || flood "$pool" pool forged-leave --rate 1000 --seconds "$seconds" \
                --player-ids "$pool_ids" &
            ! plays shooter || flood "$shooter" shooter forged-leave --rate 1000 \
                --seconds "$seconds" --player-ids "$shooter_ids" &
            ! plays brawler || flood "$brawler" brawler forged-leave --rate 1000 \
                --seconds "$seconds" --player-ids "$brawler_ids" &
            wait
            ;;
        ping)
            flood_all ping --rate 50000 --seconds "$seconds"
            ;;
        none) ;; # the same run without a flood, to see the figures of a quiet game
    esac
}
case $row in
    joins | huge | long-move | malformed | forged-leave | ping | none) ;;
    *)
        log "unknown row '$row'"
        exit 2
        ;;
esac

begin=$(ms)
log "row '$row' from $(date +%T.%3N)"
send_row "$FLOOD_SECONDS"
# The window is the same for every row, also for those whose datagrams are sent sooner.
while [ $(($(ms) - begin)) -lt $((FLOOD_SECONDS * 1000)) ]; do sleep 0.05; done
end=$(ms)
printf 'begin %s\nend %s\n' "$begin" "$end" >"$out/flood.marks.partial"
mv "$out/flood.marks.partial" "$out/flood.marks"
log "row '$row' ended at $(date +%T.%3N), $(((end - begin) / 1000)) s"

# The hosts are asked to quit in the middle of the same traffic again.
while [ $((SECONDS - started)) -lt "$QUIT_FLOOD_AT" ]; do sleep 0.05; done
log "row '$row' again from $(date +%T.%3N), while the hosts quit"
send_row "$QUIT_FLOOD_SECONDS"

missing() {
    local device
    for device in "${DEVICES[@]}"; do [ -e "$out/figures/$device.txt" ] || echo "$device"; done
}
while [ -n "$(missing)" ] && [ $((SECONDS - started)) -lt "$COLLECT_UNTIL" ]; do sleep 0.2; done

summary="$out/summary.txt"
failed=0
{
    echo "==== soak row '$row': flood from ${FLOOD_AT} s to $((FLOOD_AT + FLOOD_SECONDS)) s and" \
        "from ${QUIT_FLOOD_AT} s to $((QUIT_FLOOD_AT + QUIT_FLOOD_SECONDS)) s; hosts asked to quit at 32 s"
    if [ "$row" != none ]; then
        grep -a ': sent' "$out/flood.out" 2>/dev/null || echo "FAIL: the flood tool sent nothing"
    fi
    for device in "${DEVICES[@]}"; do
        if [ -e "$out/figures/$device.txt" ]; then
            cat "$out/figures/$device.txt"
        else
            echo "$device:"
            echo "FAIL: no figures by ${COLLECT_UNTIL} s (see its log)"
        fi
    done
} >"$summary"
grep -q '^FAIL' "$summary" && failed=1
if [ "$failed" -eq 0 ]; then
    echo "==== soak row '$row': PASSED" >>"$summary"
else
    echo "==== soak row '$row': FAILED" >>"$summary"
fi
# lanhosts prints every host's log when this fails, and the test prints the summary.
tail -n 1 "$summary"
exit "$failed"
