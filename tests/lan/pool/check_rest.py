#!/usr/bin/env python3
"""Compares what the devices of one pool game showed at every turn change.

    check_rest.py [--turns N] HOST_LOG OTHER_LOG...

Each device logs "at rest: n:x,z ... | rows: ..." when a turn changes. The host's lines are
its real balls; the others' are their mirrors. For each of the first N turn changes (all the
host logged when N is not given, at least one) every device must hold the same balls as the
host, each within 0.05 units of the host's, and its ball rows must show exactly the object
balls still on its table but the black.
"""
import argparse
import re
import sys

TOLERANCE = 0.05
BLACK = 8
LINE = re.compile(r"at rest: (?P<balls>[^|]*)\| rows: (?P<rows>.*)$")


def read(path):
    turns = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = LINE.search(line.rstrip("\n"))
            if not found:
                continue
            balls = {}
            for entry in found["balls"].split():
                number, at = entry.split(":")
                x, z = at.replace(",", " ", 1).split()
                balls[int(number)] = (float(x), float(z))
            rows = sorted(int(n) for n in found["rows"].split())
            turns.append((balls, rows))
    return turns


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--turns", type=int)
    parser.add_argument("host")
    parser.add_argument("others", nargs="+")
    args = parser.parse_args()
    host = read(args.host)
    wanted = args.turns if args.turns is not None else max(1, len(host))
    problems = []
    if len(host) < wanted:
        problems.append(f"{args.host}: {len(host)} turn changes logged, {wanted} wanted")
    devices = [(args.host, host)] + [(path, read(path)) for path in args.others]
    for path, turns in devices[1:]:
        if len(turns) < min(wanted, len(host)):
            problems.append(f"{path}: {len(turns)} turn changes logged, {wanted} wanted")
    for turn in range(min(wanted, len(host))):
        real, _ = host[turn]
        for path, turns in devices:
            if turn >= len(turns):
                continue
            balls, rows = turns[turn]
            if sorted(balls) != sorted(real):
                problems.append(f"{path}, turn {turn + 1}: balls {sorted(balls)}, "
                                f"the host has {sorted(real)}")
            for number, (x, z) in sorted(balls.items()):
                if number not in real:
                    continue
                distance = ((x - real[number][0]) ** 2 + (z - real[number][1]) ** 2) ** 0.5
                if distance > TOLERANCE:
                    problems.append(f"{path}, turn {turn + 1}: ball {number} rests at "
                                    f"({x}, {z}), {distance:.3f} from the host's")
            expected_rows = sorted(n for n in balls if n not in (0, BLACK))
            if rows != expected_rows:
                problems.append(f"{path}, turn {turn + 1}: rows show {rows}, the table has "
                                f"{expected_rows}")
        print(f"turn {turn + 1}: {len(real)} balls on the host's table, "
              f"{len(devices) - 1} other device(s) compared")
    for problem in problems:
        print("FAILED:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
