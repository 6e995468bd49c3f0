#!/bin/sh
# An unknown test scene ends the program with exit 2 and a line naming the known scenes.
#   unknown_scene.sh LANARCADE
out=$("$1" --headless --scene nowhere 2>&1)
status=$?
expected='no test scene named "nowhere" (scenes: playground)'
if [ "$status" -ne 2 ]; then
    echo "exit $status, not 2; output: $out"
    exit 1
fi
case "$out" in
    *"$expected"*) exit 0 ;;
esac
echo "the output does not say: $expected"
echo "it says: $out"
exit 1
