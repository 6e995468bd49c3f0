#!/usr/bin/env bash
# Device 1 of the cube demo's LAN test. It draws its frames offscreen when this machine can
# make a GL context, so that its scenario's screenshot shows the three cubes, and then checks
# that picture; without GL it runs headless and the screenshot step is skipped.
#
#   first_device.sh LANARCADE SCENARIO CHECKER
set -euo pipefail
app=$1 scenario=$2 checker=$3
cd "$LAN_OUT_DIR"

mode=--headless
if "$app" --offscreen --frames 1 --size 320x180 >/dev/null 2>&1; then
    mode=--offscreen
fi
echo "first device: running $mode"
"$app" "$mode" --game cubes --scenario "$scenario" --log-prefix "$LAN_HOST_NAME"

if [ "$mode" = --offscreen ]; then
    python3 "$checker" three_cubes.png
fi
