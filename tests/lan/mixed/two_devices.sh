#!/usr/bin/env bash
# Runs two devices on one test host, the second after a pause, and fails when either fails.
#   two_devices.sh SECONDS 'first command' 'second command'
set -uo pipefail
pause=$1 first=$2 second=$3
bash -c "$first" &
first_pid=$!
sleep "$pause"
bash -c "$second"
second_status=$?
wait "$first_pid"
first_status=$?
echo "two devices: first exited $first_status, second $second_status"
[ "$first_status" -eq 0 ] && [ "$second_status" -eq 0 ]
