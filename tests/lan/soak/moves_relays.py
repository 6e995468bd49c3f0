#!/usr/bin/env python3
"""A relaying game's figures in the soak: what the host's relay carried between the two
players of the shooter or the brawler.

    moves_relays.py GAME OUT_DIR

Once both devices of GAME (GAME-host and GAME-guest) have written their figures, it reads their
logs in OUT_DIR. Each device sends its player's move every step and logs, when its game ends
(the shooter's round, the brawler's leave), how many moves it has sent and how many of the other
player's it has taken. What one device sent the other must have taken, losing at most 1 % (the
last steps before the end may still be on their way). Writes OUT_DIR/figures/GAME-relays.txt
(last line PASS or FAIL: why) and exits 0: the flood host judges the run.
"""
import os
import re
import sys
import time

LOSS_LIMIT_PERCENT = 1.0
# The two counts start a step or two apart (a device counts the other's moves from the frame its
# player shows up there), so one may take a few more than the other counted as sent to it.
EDGE_MOVES = 5
WAIT_SECONDS = 30
MOVES = re.compile(rb"moves: sent (\d+), taken (\d+)")


def moves(path):
    """(sent, taken) as first logged, or None."""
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
    game, out = sys.argv[1], sys.argv[2]
    devices = (f"{game}-host", f"{game}-guest")
    figures = os.path.join(out, "figures")
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline and not all(
            os.path.exists(os.path.join(figures, f"{name}.txt")) for name in devices):
        time.sleep(0.2)

    lines, failures = [f"{game} relays:"], []
    counts = {name: moves(os.path.join(out, f"{name}.log")) for name in devices}
    for sender, taker in (devices, devices[::-1]):
        if counts[sender] is None or counts[taker] is None:
            failures.append(f"{sender} or {taker} logged no moves at its game's end")
            continue
        sent, taken = counts[sender][0], counts[taker][1]
        lost = 100.0 * (sent - taken) / sent if sent else 0.0
        lines.append(f"  {sender} to {taker}: {taken} of {sent} moves relayed ({lost:.2f} % lost)")
        if sent == 0:
            failures.append(f"{sender} sent no moves")
        elif taken > sent + EDGE_MOVES:
            failures.append(f"{taker} took {taken} moves of {sender}, which sent {sent}")
        elif lost > LOSS_LIMIT_PERCENT:
            failures.append(f"{lost:.2f} % of {sender}'s moves lost")

    lines += [f"FAIL: {why}" for why in failures] or ["PASS"]
    partial = os.path.join(figures, f"{game}-relays.txt.partial")
    with open(partial, "w", encoding="utf-8") as text:
        text.write("\n".join(lines) + "\n")
    os.replace(partial, os.path.join(figures, f"{game}-relays.txt"))
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
