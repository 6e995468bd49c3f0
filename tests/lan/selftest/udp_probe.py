#!/usr/bin/env python3
"""Checks the test network itself: broadcast from one host reaches the others, and each
answers the sender directly.

  udp_probe.py listen --expect-from ADDR [--port 3310] [--seconds S]
      waits for a probe from ADDR, answers it unicast, exits 0; exits 1 when none came
  udp_probe.py broadcast --to BROADCAST --expect ADDR [ADDR...] [--port 3310] [--seconds S]
      broadcasts a probe five times a second until every ADDR has answered, exits 0;
      exits 1 when some did not answer in time
  udp_probe.py count-receive --expect-from ADDR --count N --loss P [--tolerance T]
      takes N numbered datagrams from ADDR and checks that the share lost is P % within T
      points (exactly none when P is 0); exits 1 otherwise
  udp_probe.py count-send --to ADDR --count N
      sends N numbered datagrams to a count-receive on ADDR, after a handshake, then says that
      it is done until the receiver has heard it (every step retried, as the network may lose it)
"""
import argparse
import socket
import sys
import time

PROBE = b"LAN_PROBE"
ANSWER = b"LAN_PROBE_ANSWER"
HELLO, READY = b"LAN_COUNT_HELLO", b"LAN_COUNT_READY"
NUMBERED = b"LAN_COUNT "
END, DONE = b"LAN_COUNT_END", b"LAN_COUNT_DONE"
RETRY_SECONDS = 0.1
# Answers a repeated handshake or end until the other side has been quiet this long.
QUIET_SECONDS = 1.0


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


def count_receive(args):
    seen = set()
    ended = False
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        # Room for every datagram, so that only the network's own losses are counted.
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        sock.bind(("0.0.0.0", args.port))
        deadline = time.monotonic() + args.seconds
        while (left := deadline - time.monotonic()) > 0:
            sock.settimeout(min(left, QUIET_SECONDS) if ended else left)
            try:
                data, sender = sock.recvfrom(2048)
            except socket.timeout:
                break
            if sender[0] != args.expect_from:
                continue
            if data == HELLO:
                sock.sendto(READY, sender)
            elif data.startswith(NUMBERED) and not ended:
                seen.add(int(data[len(NUMBERED):]))
            elif data == END:
                ended = True
                sock.sendto(DONE, sender)
    if not ended:
        print(f"FAIL: {args.expect_from} never said it was done ({len(seen)} datagrams came)")
        return 1
    lost = args.count - len(seen)
    share = 100.0 * lost / args.count
    print(f"received {len(seen)} of {args.count} datagrams: {share:.1f} % lost, "
          f"{args.loss} % asked")
    if args.loss == 0:
        ok = lost == 0
    else:
        ok = abs(share - args.loss) <= args.tolerance
    if not ok:
        print(f"FAIL: {share:.1f} % lost, wanted {args.loss} % (tolerance {args.tolerance})")
        return 1
    return 0


def retry_until(sock, message, address, answer, deadline):
    """Sends `message` every RETRY_SECONDS until `answer` comes back; False at the deadline."""
    while time.monotonic() < deadline:
        sock.sendto(message, address)
        sock.settimeout(RETRY_SECONDS)
        try:
            data, _ = sock.recvfrom(2048)
        except socket.timeout:
            continue
        if data == answer:
            return True
    return False


def count_send(args):
    address = (args.to, args.port)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        deadline = time.monotonic() + args.seconds
        if not retry_until(sock, HELLO, address, READY, deadline):
            print(f"FAIL: no receiver answered on {args.to}:{args.port}")
            return 1
        for number in range(args.count):
            sock.sendto(NUMBERED + str(number).encode(), address)
            # Paced, so that no socket buffer on the way overflows.
            time.sleep(0.0005)
        if not retry_until(sock, END, address, DONE, deadline):
            print(f"FAIL: the receiver on {args.to} never heard the end")
            return 1
    print(f"sent {args.count} datagrams to {args.to}")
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
    receiver = modes.add_parser("count-receive")
    receiver.add_argument("--expect-from", required=True)
    receiver.add_argument("--loss", type=int, required=True)
    receiver.add_argument("--tolerance", type=float, default=6.0)
    counter = modes.add_parser("count-send")
    counter.add_argument("--to", required=True)
    for mode in (receiver, counter):
        mode.add_argument("--count", type=int, default=1000)
        mode.add_argument("--port", type=int, default=3310)
        mode.add_argument("--seconds", type=float, default=20.0)
    args = parser.parse_args()
    modes = {"listen": listen, "broadcast": broadcast, "count-receive": count_receive,
             "count-send": count_send}
    return modes[args.mode](args)


if __name__ == "__main__":
    sys.exit(main())
