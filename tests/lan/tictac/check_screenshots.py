#!/usr/bin/env python3
"""Checks the tic-tac-toe screenshots by simple measures, on a landscape or an upright screen.

    check_screenshots.py LOBBY.png GAME.png ALERT.png LAST_GAME.png

lobby:     not blank, and both lobby buttons (green and blue) are there.
game:      not blank, and both marks are drawn (the O's orange and the X's cyan).
alert:     the dialog box's light colour rules the middle of the screen, and the shade darkens
           the rest.
last_game: the lobby again, with the last game's small board: both marks and the bar across
           the winning line, inside the panel of the last game.
"""
import os
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

# Colours of the scene (tictac/TicTacPictures.h and TicTacTheme.h), as RGB.
HOST_BUTTON = (44, 150, 104)
JOIN_BUTTON = (58, 96, 170)
SQUARE_MARK = (255, 138, 92)
X_MARK = (84, 206, 226)
DIALOG_BOX = (236, 240, 250)
WIN_LINE = (255, 222, 89)
TOLERANCE = 40  # per channel: buttons change shade when hovered, text is anti-aliased

# Where things stand, in fractions of the picture (left, top, right, bottom). The dialog box is
# 640x300 of 1280x720 in landscape and 500x384 of 540x960 upright, in the middle; these are its
# inner parts. The last game's panel is the card's right column in landscape and its lower part
# upright.
DIALOG = {"landscape": (0.27, 0.31, 0.73, 0.69), "upright": (0.08, 0.32, 0.92, 0.68)}
LAST_GAME_PANEL = {"landscape": (0.58, 0.2, 0.9, 0.72), "upright": (0.06, 0.47, 0.94, 0.86)}


def orientation(image):
    return "upright" if image.height > image.width else "landscape"


def check(name, image, problems, wanted):
    """`wanted` lists (label, colour, share, box): at least that share of the box (left, top,
    right, bottom in fractions; None for the whole picture) is near the colour."""
    total = image.width * image.height
    groups = screenshots.colour_groups(image)
    if groups < screenshots.MIN_COLOUR_GROUPS:
        problems.append(f"{name}: nearly blank ({groups} colour groups)")
    for label, colour, share, box in wanted:
        area = total if box is None else int(total * (box[2] - box[0]) * (box[3] - box[1]))
        pixels = None if box is None else image.pixel_box(box)
        seen = screenshots.count_near(image, colour, TOLERANCE, pixels)
        print(f"{name}: {label}: {seen} of {area} pixels ({100.0 * seen / area:.1f} %)")
        if seen < share * area:
            problems.append(f"{name}: too little {label} ({seen} pixels, {share:.1%} wanted)")


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    lobby, game, alert, last_game = (screenshots.read_png(path) for path in sys.argv[1:])
    problems = []
    buttons = [
        ("create-server button", HOST_BUTTON, 0.015, None),
        ("join button", JOIN_BUTTON, 0.015, None),
    ]
    check("lobby", lobby, problems, buttons)
    check("game", game, problems, [
        ("O mark", SQUARE_MARK, 0.004, None),
        ("X mark", X_MARK, 0.004, None),
    ])
    check("alert", alert, problems,
          [("dialog box", DIALOG_BOX, 0.5, DIALOG[orientation(alert)])])
    top_band = alert.pixel_box((0.0, 0.0, 1.0, 0.2))
    bright_outside = sum(1 for p in alert.pixels(top_band) if sum(p) > 3 * 160)
    if bright_outside > 0.01 * alert.width * alert.height * 0.2:
        problems.append(f"alert: the shade does not darken the screen ({bright_outside} bright pixels)")
    panel = LAST_GAME_PANEL[orientation(last_game)]
    check("last_game", last_game, problems, buttons + [
        ("O mark on the small board", SQUARE_MARK, 0.004, panel),
        ("X mark on the small board", X_MARK, 0.004, panel),
        ("winning line", WIN_LINE, 0.01, panel),
    ])
    # Before any game the small board is empty: no bar.
    if screenshots.count_near(lobby, WIN_LINE, TOLERANCE) > 0.001 * lobby.width * lobby.height:
        problems.append("lobby: a winning line shows before any game")
    for problem in problems:
        print("FAILED:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
