#!/usr/bin/env python3
"""Runs the visual tour offscreen and checks its screenshots by simple measures: every frame
is drawn (not blank), and the alert box shows its own colour where it stands."""
import os
import shutil
import subprocess
import sys
import zlib
from collections import Counter


def read_png(path):
    """Decodes an 8-bit RGB or RGBA PNG into (width, height, rows of (r, g, b))."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour = header[8], header[9]
    if depth != 8 or colour not in (2, 6):
        raise ValueError(f"{path}: only 8-bit RGB/RGBA is read here")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            left = cur[i - channels] if i >= channels else 0
            up = previous[i]
            upleft = previous[i - channels] if i >= channels else 0
            if kind == 1:
                cur[i] = (cur[i] + left) & 255
            elif kind == 2:
                cur[i] = (cur[i] + up) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upleft
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else upleft)
                cur[i] = (cur[i] + pred) & 255
        rows.append([tuple(cur[x * channels:x * channels + 3]) for x in range(width)])
        previous = cur
    return width, height, rows


def region_colours(rows, x0, y0, x1, y1, step=4):
    return Counter(rows[y][x] for y in range(y0, y1, step) for x in range(x0, x1, step))


def near(a, b, tolerance=12):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def main():
    program, scenario, out = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    run = subprocess.run([program, "--offscreen", "--interface", "lo", "--size", "1280x720",
                          "--scenario", scenario], cwd=out, timeout=120)
    if run.returncode != 0:
        print(f"the scenario failed (exit {run.returncode})")
        return 1
    problems = []
    shots = {}
    for name in ["01-launcher", "02-ping", "03-hosting", "04-pong-alert", "05-back-in-launcher"]:
        path = os.path.join(out, name + ".png")
        if not os.path.exists(path):
            problems.append(f"{name}.png was not written")
            continue
        width, height, rows = read_png(path)
        shots[name] = rows
        colours = region_colours(rows, 0, 0, width, height, step=8)
        top, top_count = colours.most_common(1)[0]
        share = top_count / sum(colours.values())
        # A drawn screen has a background and something on it.
        if len(colours) < 8 or share > 0.97:
            problems.append(f"{name}.png looks blank: {len(colours)} colours, {share:.0%} {top}")
    alert_box = (44, 52, 76)  # the ping dialog's box
    box = (340, 230, 940, 490)  # inside the 640x300 box centred on a 1280x720 frame
    if "04-pong-alert" in shots:
        top = region_colours(shots["04-pong-alert"], *box).most_common(1)[0][0]
        if not near(top, alert_box):
            problems.append(f"the alert's region is mostly {top}, not the dialog colour {alert_box}")
    if "03-hosting" in shots:
        top = region_colours(shots["03-hosting"], *box).most_common(1)[0][0]
        if near(top, alert_box):
            problems.append("before the pong the alert's region already shows the dialog colour")
    if "01-launcher" in shots and "02-ping" in shots and shots["01-launcher"] == shots["02-ping"]:
        problems.append("the ping demo's screen is the launcher's")
    for p in problems:
        print(p)
    print(f"screenshots kept in {out}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
