#!/usr/bin/env python3
"""The pool game's figures in the soak: what the host's relay carried to the guest.

    pool_relays.py OUT_DIR

Once both pool devices have written their figures, it reads their logs in OUT_DIR. At every
turn change each device logs how many ball places it has sent and taken so far; for each shot
the host's sent places are compared with the guest's taken ones. Every mirror must rest where
the host's ball rests (tests/lan/pool/check_rest.py), and each shot may lose at most 1 % of its
places. Writes OUT_DIR/figures/pool-relays.txt (last line PASS or FAIL: why) and exits 0: the
flood host judges the run.
"""
import os
import re
import subprocess
import sys
import time

LOSS_LIMIT_PERCENT = 1.0
SHOTS = 2
WAIT_SECONDS = 30
PLACES = re.compile(rb"ball places: sent (\d+), taken (\d+)")
CHECK_REST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pool",
                          "check_rest.py")


def places(path):
    """The (sent, taken) counts logged at each turn change."""
    counts = []
    try:
        with open(path, "rb") as log:
            for line in log:
                found = PLACES.search(line)
                if found:
                    counts.append((int(found[1]), int(found[2])))
    except OSError:
        pass
    return counts


def main():
    out = sys.argv[1]
    figures = os.path.join(out, "figures")
    host_log = os.path.join(out, "pool-host.log")
    guest_log = os.path.join(out, "pool-guest.log")
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline and not all(
            os.path.exists(os.path.join(figures, f"{name}.txt"))
            for name in ("pool-host", "pool-guest")):
        time.sleep(0.2)

    lines, failures = ["pool relays:"], []
    host, guest = places(host_log), places(guest_log)
    for shot in range(SHOTS):
        if shot >= len(host) or shot >= len(guest):
            failures.append(f"shot {shot + 1} never came to rest on both devices")
            continue
        sent = host[shot][0] - (host[shot - 1][0] if shot else 0)
        taken = guest[shot][1] - (guest[shot - 1][1] if shot else 0)
        lost = 100.0 * (sent - taken) / sent if sent else 0.0
        # Places of the shot before that reach the guest after its turn change count here.
        lines.append(f"  shot {shot + 1}: {taken} of {sent} ball places relayed to the guest "
                     f"({lost:.2f} % lost)")
        if sent == 0:
            failures.append(f"shot {shot + 1}: the host sent no ball places")
        elif lost > LOSS_LIMIT_PERCENT:
            failures.append(f"shot {shot + 1}: {lost:.2f} % of the ball places lost")

    if len(host) >= SHOTS and len(guest) >= SHOTS:
        sent, taken = host[SHOTS - 1][0], guest[SHOTS - 1][1]
        lost = 100.0 * (sent - taken) / sent if sent else 0.0
        lines.append(f"  both shots: {taken} of {sent} ({lost:.2f} % lost)")
        if lost > LOSS_LIMIT_PERCENT:
            failures.append(f"{lost:.2f} % of the ball places of both shots lost")

    rest = subprocess.run([sys.executable, CHECK_REST, "--turns", str(SHOTS), host_log, guest_log],
                          capture_output=True, text=True, errors="replace", check=False)
    for line in (rest.stdout + rest.stderr).splitlines():
        lines.append(f"  mirrors: {line}")
    if rest.returncode != 0:
        failures.append("a mirror rests away from the host's ball")

    lines += [f"FAIL: {why}" for why in failures] or ["PASS"]
    partial = os.path.join(figures, "pool-relays.txt.partial")
    with open(partial, "w", encoding="utf-8") as text:
        text.write("\n".join(lines) + "\n")
    os.replace(partial, os.path.join(figures, "pool-relays.txt"))
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
