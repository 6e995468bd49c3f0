#!/usr/bin/env python3
"""A device on the network that is no player: it listens to the players' broadcasts to the
server port until it has heard the ids of COUNT fighters (from their moves), then sends the
server datagrams that name them, from its own address. The server must drop every one.

    forge_sniffed.py SERVER_ADDRESS COUNT [MESSAGE...]

In each MESSAGE, {1} to {COUNT} stand for the ids in the order first heard. Without a MESSAGE
it prints the ids, comma-separated, and sends nothing (for the soak's forged leaves). The brawler's server
logs names, not ids, so the ids come from the air, as an attacker on the same network takes them.
"""
import re
import socket
import sys
import time

PORT = 3310  # every game's server port
LISTEN_SECONDS = 40
MOVE = re.compile(rb"^POS_AND_ROT:([0-9a-f]{17}):")


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    server, count, messages = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("", PORT))
    sock.settimeout(0.5)
    ids = []
    deadline = time.monotonic() + LISTEN_SECONDS
    while len(ids) < count and time.monotonic() < deadline:
        try:
            data, _ = sock.recvfrom(65536)
        except socket.timeout:
            continue
        found = MOVE.match(data)
        if found and found[1].decode() not in ids:
            ids.append(found[1].decode())
            if messages:
                print(f"forge: heard fighter {ids[-1]}", flush=True)
    if len(ids) < count:
        print(f"forge: heard only {len(ids)} of {count} fighters in {LISTEN_SECONDS} s", file=sys.stderr)
        return 1
    if not messages:
        print(",".join(ids))
    for message in messages:
        for n in range(1, count + 1):
            message = message.replace("{%d}" % n, ids[n - 1])
        print(f"forge: sending {message}", flush=True)
        sock.sendto(message.encode(), (server, PORT))
        time.sleep(0.05)
    return 0


if __name__ == "__main__":
    sys.exit(main())
