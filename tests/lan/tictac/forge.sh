#!/usr/bin/env bash
# Plays a device that is not a player: once both players have joined (their ids appear in the
# host's log), it sends datagrams that name them to the host's server port from its own
# address. The server must drop every one.
#
#   forge.sh SERVER_ADDRESS HOST_LOG
set -euo pipefail
server=$1
host_log=$2
port=3310

ids=()
for _ in $(seq 1 300); do  # at most 30 seconds
    mapfile -t ids < <(grep -o 'player [0-9a-f]\{17\}: logged!' "$host_log" 2>/dev/null |
                       cut -d' ' -f2 | tr -d ':')
    [ "${#ids[@]}" -ge 2 ] && break
    sleep 0.1
done
if [ "${#ids[@]}" -lt 2 ]; then
    echo "forge: the players never joined (log $host_log)" >&2
    exit 1
fi
o=${ids[0]}
x=${ids[1]}

send() {
    echo "forge: sending $1"
    printf '%s' "$1" > "/dev/udp/$server/$port"
    sleep 0.05
}
send "SERVER_UPDATE_BOARD:$o:square:1:1"
send "SERVER_GAME_OVER:$o"
send "disconnect:$o:false"
send "SERVER_UPDATE_BOARD:$x:x:2:2"
