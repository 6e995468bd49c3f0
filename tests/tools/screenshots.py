"""Reads the program's PNG screenshots and measures them by simple means, for the checks of
the scenario and LAN tests: colours in a region, whether a picture is nearly blank, whether a
pixel is near a colour.

A script beside a test imports it after putting this folder on its path:

    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
    import screenshots
"""
import struct
import sys
import zlib
from collections import Counter

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Image:
    """An RGB or RGBA picture: `rows` holds one bytearray per row, `channels` bytes a pixel."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def rgb(self, x, y):
        i = x * self.channels
        line = self.rows[y]
        return line[i], line[i + 1], line[i + 2]

    def pixel_box(self, fractions):
        """The box (left, top, right, bottom) given in fractions of the picture, in pixels."""
        left, top, right, bottom = fractions
        return (int(left * self.width), int(top * self.height), int(right * self.width),
                int(bottom * self.height))

    def pixels(self, box=None, step=1):
        """RGB triples of the picture, or of the box (left, top, right, bottom) in pixels, row
        by row; `step` takes every step-th pixel of every step-th row."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        channels = self.channels
        for y in range(y0, y1, step):
            line = self.rows[y]
            for x in range(x0, x1, step):
                i = x * channels
                yield line[i], line[i + 1], line[i + 2]


def read_png(path):
    """Decodes an 8-bit, non-interlaced RGB or RGBA PNG, as the program writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIGNATURE:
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
    if header is None:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    channels = 4 if colour_type == 6 else 3
    return Image(width, height, channels, _unfilter(zlib.decompress(idat), width, height, channels))


def _unfilter(raw, width, height, channels):
    """Undoes the per-row filters (none, sub, up, average, Paeth)."""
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
                nearest = left if da <= db and da <= dc else up if db <= dc else corner
                line[i] = (line[i] + nearest) & 0xFF
        rows.append(line)
        previous = line
    return rows


def near(pixel, colour, tolerance):
    """Whether every channel of the pixel is within `tolerance` of the colour's."""
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def count_near(image, colour, tolerance, box=None):
    """How many pixels of the picture (or of the box, in pixels) are near the colour."""
    return sum(1 for p in image.pixels(box) if near(p, colour, tolerance))


def share_near(image, colour, tolerance, box=None):
    """The share of the picture (or of the box, in pixels) that is near the colour."""
    x0, y0, x1, y1 = box or (0, 0, image.width, image.height)
    return count_near(image, colour, tolerance, box) / max(1, (x1 - x0) * (y1 - y0))


def region_colours(image, box=None, step=1):
    """How often each exact colour stands in the box (in pixels), sampled every step pixels."""
    return Counter(image.pixels(box, step))


def colour_groups(image):
    """How many colours the picture shows, counting colours alike in their top four bits of
    every channel as one."""
    return len({(r >> 4, g >> 4, b >> 4) for r, g, b in image.pixels()})


# A drawn screen has a background and at least a few other colours on it.
MIN_COLOUR_GROUPS = 8


def nearly_blank(image):
    return colour_groups(image) < MIN_COLOUR_GROUPS


class Checks:
    """A screenshot check's findings: each measure is printed, each miss kept as a problem.

        checks = screenshots.Checks(images)          # pictures by name
        checks.not_blank()
        checks.want("lobby", "play button", (226, 104, 36), low=0.005, tolerance=30)
        return checks.report()                       # the exit status: 0 or 1
    """

    def __init__(self, images):
        self.images = images
        self.problems = []

    def not_blank(self):
        for name, image in self.images.items():
            groups = colour_groups(image)
            if groups < MIN_COLOUR_GROUPS:
                self.problems.append(f"{name}: nearly blank ({groups} colour groups)")

    def want(self, name, label, colour, low=None, high=None, tolerance=30, box=None):
        """The share of the picture (or of the box, in fractions of it) near the colour, which
        must be at least `low` and at most `high` where they are given."""
        image = self.images[name]
        seen = share_near(image, colour, tolerance, image.pixel_box(box) if box else None)
        where = " (part)" if box else ""
        print(f"{name}: {label}{where}: {100 * seen:.3f} %")
        if low is not None and seen < low:
            self.problems.append(
                f"{name}: too little {label}{where} ({100 * seen:.3f} %, {100 * low:.3f} % wanted)")
        if high is not None and seen > high:
            self.problems.append(
                f"{name}: too much {label}{where} ({100 * seen:.3f} %, at most {100 * high:.3f} %)")
        return seen

    def report(self):
        for problem in self.problems:
            print("FAILED:", problem, file=sys.stderr)
        return 1 if self.problems else 0
