#!/usr/bin/env bash
# Plays a device that is not a player: once both players have joined (their ids appear in the
# host's log), it sends datagrams that name them to the host's server port from its own
# address: a strike, a turn change, a pocketed black, a concession and a leave. The server
# must drop every one.
#
#   forge.sh SERVER_ADDRESS HOST_LOG
set -euo pipefail
server=$1
host_log=$2
port=3310

ids=()
for _ in $(seq 1 300); do  # at most 30 seconds
    mapfile -t ids < <(grep -ao 'player [0-9a-f]\{17\}: logged!' "$host_log" 2>/dev/null |
                       cut -d' ' -f2 | tr -d ':')
    [ "${#ids[@]}" -ge 2 ] && break
    sleep 0.1
done
if [ "${#ids[@]}" -lt 2 ]; then
    echo "forge: the players never joined (log $host_log)" >&2
    exit 1
fi
solid=${ids[0]}
stripe=${ids[1]}

send() {
    echo "forge: sending $1"
    printf '%s' "$1" > "/dev/udp/$server/$port"
    sleep 0.05
}
send "SEND_CUE_FORCE:$solid:100"
send "SEND_CUE_FORCE:$stripe:100"
send "UPDATE_CHANGE_TURN:$solid"
send "DESTROY_BALL:$solid:8"
send "UPDATE_GAME_OVER:$stripe"
send "disconnect:$stripe:false"
