#!/usr/bin/env python3
"""The shooter's figures in the soak: what the host's relay carried between the two gunners.

    shooter_relays.py OUT_DIR

Once both shooter devices have written their figures, it reads their logs in OUT_DIR. Each
device sends its gunner's move every step and logs, when the round ends, how many moves it has
sent and how many of the other gunner's it has taken. What one device sent the other must have
taken, losing at most 1 % (the last steps before the round's end may still be on their way).
Writes OUT_DIR/figures/shooter-relays.txt (last line PASS or FAIL: why) and exits 0: the flood
host judges the run.
"""
import os
import re
import sys
import time

LOSS_LIMIT_PERCENT = 1.0
WAIT_SECONDS = 30
MOVES = re.compile(rb"moves: sent (\d+), taken (\d+)")
DEVICES = ("shooter-host", "shooter-guest")


def moves(path):
    """(sent, taken) as logged at the first round's end, or None."""
    try:
        with open(path, "rb") as log:
            for line in log:
                found = MOVES.search(line)
                if found:
                    return int(found[1]), int(found[2])
    except OSError:
        pass
    return None


def main():
    out = sys.argv[1]
    figures = os.path.join(out, "figures")
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline and not all(
            os.path.exists(os.path.join(figures, f"{name}.txt")) for name in DEVICES):
        time.sleep(0.2)

    lines, failures = ["shooter relays:"], []
    counts = {name: moves(os.path.join(out, f"{name}.log")) for name in DEVICES}
    for sender, taker in (DEVICES, DEVICES[::-1]):
        if counts[sender] is None or counts[taker] is None:
            failures.append(f"{sender} or {taker} logged no moves at the round's end")
            continue
        sent, taken = counts[sender][0], counts[taker][1]
        lost = 100.0 * (sent - taken) / sent if sent else 0.0
        lines.append(f"  {sender} to {taker}: {taken} of {sent} moves relayed ({lost:.2f} % lost)")
        if sent == 0:
            failures.append(f"{sender} sent no moves")
        elif taken > sent:
            failures.append(f"{taker} took {taken} moves of {sender}, which sent {sent}")
        elif lost > LOSS_LIMIT_PERCENT:
            failures.append(f"{lost:.2f} % of {sender}'s moves lost")

    lines += [f"FAIL: {why}" for why in failures] or ["PASS"]
    partial = os.path.join(figures, "shooter-relays.txt.partial")
    with open(partial, "w", encoding="utf-8") as text:
        text.write("\n".join(lines) + "\n")
    os.replace(partial, os.path.join(figures, "shooter-relays.txt"))
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
