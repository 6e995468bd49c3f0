#!/usr/bin/env python3
"""Checks the test network itself: broadcast from one host reaches the others, and each
answers the sender directly.

  udp_probe.py listen --expect-from ADDR [--port 3310] [--seconds S]
      waits for a probe from ADDR, answers it unicast, exits 0; exits 1 when none came
  udp_probe.py broadcast --to BROADCAST --expect ADDR [ADDR...] [--port 3310] [--seconds S]
      broadcasts a probe five times a second until every ADDR has answered, exits 0;
      exits 1 when some did not answer in time
"""
import argparse
import socket
import sys
import time

PROBE = b"LAN_PROBE"
ANSWER = b"LAN_PROBE_ANSWER"


def listen(args):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        sock.bind(("0.0.0.0", args.port))
        deadline = time.monotonic() + args.seconds
        while (left := deadline - time.monotonic()) > 0:
            sock.settimeout(left)
            try:
                data, sender = sock.recvfrom(2048)
            except socket.timeout:
                break
            if data != PROBE:
                print(f"ignored {data!r} from {sender[0]}:{sender[1]}")
                continue
            if sender[0] != args.expect_from:
                print(f"FAIL: probe came from {sender[0]}, expected {args.expect_from}")
                return 1
            sock.sendto(ANSWER, sender)
            print(f"answered the probe from {sender[0]}:{sender[1]}")
            return 0
    print(f"FAIL: no probe from {args.expect_from} on port {args.port} in {args.seconds}s")
    return 1


def broadcast(args):
    waiting = set(args.expect)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        sock.bind(("0.0.0.0", 0))
        deadline = time.monotonic() + args.seconds
        next_send = 0.0
        while waiting and (now := time.monotonic()) < deadline:
            if now >= next_send:
                sock.sendto(PROBE, (args.to, args.port))
                next_send = now + 0.2
            sock.settimeout(max(0.01, min(next_send, deadline) - time.monotonic()))
            try:
                data, sender = sock.recvfrom(2048)
            except socket.timeout:
                continue
            if data == ANSWER and sender[1] == args.port and sender[0] in waiting:
                waiting.discard(sender[0])
                print(f"answer from {sender[0]}")
    if waiting:
        print(f"FAIL: no answer from {', '.join(sorted(waiting))} to broadcasts on {args.to}")
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    modes = parser.add_subparsers(dest="mode", required=True)
    listener = modes.add_parser("listen")
    listener.add_argument("--expect-from", required=True)
    sender = modes.add_parser("broadcast")
    sender.add_argument("--to", required=True)
    sender.add_argument("--expect", nargs="+", required=True)
    for mode in (listener, sender):
        mode.add_argument("--port", type=int, default=3310)
        mode.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    return listen(args) if args.mode == "listen" else broadcast(args)


if __name__ == "__main__":
    sys.exit(main())
