#!/usr/bin/env python3
"""Checks the pool screenshots by simple measures, on a landscape or an upright screen.

    check_screenshots.py LOBBY.png AIMING.png SETTLED.png WIN.png

lobby:   not blank; the play and how-to buttons are there.
aiming:  the table fills much of the screen: cloth and wooden rails; the footer's turn text.
settled: the table still there after the break, its balls on it.
win:     the lobby again, and the win message's light text over it.
"""
import os
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

# Colours of the scene (pool/PoolTheme.h and the table as lit from above), as RGB.
PLAY_BUTTON = (40, 146, 86)
WOOD_BUTTON = (128, 82, 46)
CLOTH = (20, 140, 84)
RAIL = (146, 84, 44)
STATUS = (246, 208, 116)
LIGHT_TEXT = (248, 244, 230)
TOLERANCE = 30


def share(image, colour, tolerance=TOLERANCE):
    return screenshots.count_near(image, colour, tolerance) / (image.width * image.height)


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    names = ("lobby", "aiming", "settled", "win")
    images = dict(zip(names, (screenshots.read_png(path) for path in sys.argv[1:])))
    problems = []

    def want(name, label, colour, low=None, high=None):
        seen = share(images[name], colour)
        print(f"{name}: {label}: {100 * seen:.2f} %")
        if low is not None and seen < low:
            problems.append(f"{name}: too little {label} ({100 * seen:.2f} %, {100 * low:.1f} % wanted)")
        if high is not None and seen > high:
            problems.append(f"{name}: too much {label} ({100 * seen:.2f} %, at most {100 * high:.1f} %)")

    for name, image in images.items():
        groups = screenshots.colour_groups(image)
        if groups < screenshots.MIN_COLOUR_GROUPS:
            problems.append(f"{name}: nearly blank ({groups} colour groups)")
    for name in ("lobby", "win"):
        want(name, "play button", PLAY_BUTTON, low=0.01)
        want(name, "how-to button", WOOD_BUTTON, low=0.01)
    for name in ("aiming", "settled"):
        want(name, "cloth", CLOTH, low=0.15)
        want(name, "rails", RAIL, low=0.02)
    want("aiming", "turn text", STATUS, low=0.0005)
    # The balls: more colour groups on the cloth than the cloth alone gives.
    settled = images["settled"]
    middle = settled.pixels(settled.pixel_box((0.15, 0.2, 0.85, 0.8)))
    groups = len({(r >> 4, g >> 4, b >> 4) for r, g, b in middle})
    print(f"settled: {groups} colour groups on the middle of the table")
    if groups < screenshots.MIN_COLOUR_GROUPS:
        problems.append(f"settled: no balls on the table ({groups} colour groups)")
    lobby_light = share(images["lobby"], LIGHT_TEXT, 12)
    win_light = share(images["win"], LIGHT_TEXT, 12)
    print(f"light text: lobby {100 * lobby_light:.2f} %, win {100 * win_light:.2f} %")
    if win_light < lobby_light + 0.001:
        problems.append("win: no message over the lobby (no more light text than the lobby)")
    for problem in problems:
        print("FAILED:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
