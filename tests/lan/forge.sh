#!/usr/bin/env bash
# Plays a device that is not a player: once both players have joined (their ids appear in the
# host's log), it sends datagrams that name them to the host's server port from its own
# address. The server must drop every one.
#
#   forge.sh SERVER_ADDRESS HOST_LOG MESSAGE...
#
# In each MESSAGE, {1} stands for the first player's id and {2} for the second's.
set -euo pipefail
if [ $# -lt 3 ]; then
    echo "usage: forge.sh SERVER_ADDRESS HOST_LOG MESSAGE..." >&2
    exit 2
fi
server=$1
host_log=$2
shift 2
port=3310  # every game's server port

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

for message in "$@"; do
    message=${message//\{1\}/${ids[0]}}
    message=${message//\{2\}/${ids[1]}}
    echo "forge: sending $message"
    printf '%s' "$message" > "/dev/udp/$server/$port"
    sleep 0.05
done
