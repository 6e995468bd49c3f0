#!/usr/bin/env python3
"""Checks the tic-tac-toe screenshots by simple measures.

    check_screenshots.py LOBBY.png GAME.png ALERT.png

lobby: not blank, and both lobby buttons (green and blue) are there.
game:  not blank, and both marks are drawn (the O's orange and the X's cyan).
alert: the dialog box's light colour rules the middle of the screen, and the shade darkens
       the rest.
"""
import struct
import sys
import zlib

# Colours of the scene (tictac/TicTacPictures.h and TicTacScene.cpp), as RGB.
HOST_BUTTON = (44, 150, 104)
JOIN_BUTTON = (58, 96, 170)
SQUARE_MARK = (255, 138, 92)
X_MARK = (84, 206, 226)
DIALOG_BOX = (236, 240, 250)
TOLERANCE = 40  # per channel: buttons change shade when hovered, text is anti-aliased


def read_png(path):
    """Width, height, channels and rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data[pos + 8:pos + 8 + length])
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                da, db, dc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if da <= db and da <= dc else up if db <= dc else corner)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def pixels(image, box=None):
    """RGB triples of the image, or of the box (left, top, right, bottom) in fractions."""
    width, height, channels, rows = image
    left, top, right, bottom = box or (0.0, 0.0, 1.0, 1.0)
    for y in range(int(top * height), int(bottom * height)):
        line = rows[y]
        for x in range(int(left * width), int(right * width)):
            i = x * channels
            yield line[i], line[i + 1], line[i + 2]


def near(pixel, colour):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(pixel, colour))


def count_near(image, colour, box=None):
    return sum(1 for p in pixels(image, box) if near(p, colour))


def colour_groups(image):
    return len({(r >> 4, g >> 4, b >> 4) for r, g, b in pixels(image)})


def check(name, image, problems, wanted):
    width, height = image[0], image[1]
    total = width * height
    groups = colour_groups(image)
    if groups < 8:
        problems.append(f"{name}: nearly blank ({groups} colour groups)")
    for label, colour, share, box in wanted:
        area = total if box is None else int(total * (box[2] - box[0]) * (box[3] - box[1]))
        seen = count_near(image, colour, box)
        print(f"{name}: {label}: {seen} of {area} pixels ({100.0 * seen / area:.1f} %)")
        if seen < share * area:
            problems.append(f"{name}: too little {label} ({seen} pixels, {share:.1%} wanted)")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    lobby, game, alert = (read_png(path) for path in sys.argv[1:])
    problems = []
    check("lobby", lobby, problems, [
        ("create-server button", HOST_BUTTON, 0.02, None),
        ("join button", JOIN_BUTTON, 0.02, None),
    ])
    check("game", game, problems, [
        ("O mark", SQUARE_MARK, 0.004, None),
        ("X mark", X_MARK, 0.004, None),
    ])
    # The dialog box is 640x300 of 1280x720 in the middle: its inner part is box colour but
    # for the message and the button.
    dialog = (0.27, 0.31, 0.73, 0.69)
    check("alert", alert, problems, [("dialog box", DIALOG_BOX, 0.5, dialog)])
    bright_outside = sum(1 for p in pixels(alert, (0.0, 0.0, 1.0, 0.2)) if sum(p) > 3 * 160)
    if bright_outside > 0.01 * alert[0] * alert[1] * 0.2:
        problems.append(f"alert: the shade does not darken the screen ({bright_outside} bright pixels)")
    for problem in problems:
        print("FAILED:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
