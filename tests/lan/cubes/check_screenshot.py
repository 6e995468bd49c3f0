#!/usr/bin/env python3
"""Checks the cube demo's screenshot of three cubes by simple measures: the picture is not
blank, and it shows the own cube's orange and the blue of two other cubes.

    check_screenshot.py FILE.png
"""
import struct
import sys
import zlib

# Pixels of one cube's visible faces at the scene's camera distance are in the thousands;
# these floors only tell a drawn cube from none.
MIN_ORANGE_PIXELS = 150
MIN_BLUE_PIXELS = 300  # two cubes


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlacing is read here")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + near) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    path = sys.argv[1]
    width, height, channels, rows = read_png(path)
    orange = blue = 0
    colours = set()
    for line in rows:
        for i in range(0, len(line), channels):
            r, g, b = line[i], line[i + 1], line[i + 2]
            colours.add((r >> 4, g >> 4, b >> 4))
            if r > g > b and r - b > 120:
                orange += 1
            elif b > r + 80 and b > g:
                blue += 1
    print(f"{path}: {width}x{height}, {len(colours)} colour groups, "
          f"{orange} orange and {blue} blue pixels")
    problems = []
    if len(colours) < 8:
        problems.append("the picture is nearly blank")
    if orange < MIN_ORANGE_PIXELS:
        problems.append(f"the own cube is missing ({orange} orange pixels)")
    if blue < MIN_BLUE_PIXELS:
        problems.append(f"the other two cubes are missing ({blue} blue pixels)")
    for problem in problems:
        print(f"{path}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
