#!/usr/bin/env python3
"""Checks the brawler screenshots by simple measures, on a landscape or an upright screen.

    check_screenshots.py LOBBY.png CHOOSER.png FIGHT.png KNOCKOUT.png

lobby:    not blank; the warehouse backdrop and the ember red of the fight buttons.
chooser:  the portraits' frames and the gold of the chosen one's ring and the title's stripe.
fight:    the arena (floor tiles, crates), the own health bar, and the two fighters (the Knight's
          blue, the Rogue's green) side by side in the middle.
knockout: the same arena, with the orange "KO" over the ragdoll in the middle, where the fight
          showed none.
"""
import os
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

# Colours of the scene (brawler/BrawlerTheme.h, the arena's and the looks' colours), as RGB.
LOBBY_TOP = (58, 26, 30)
LOBBY_BOTTOM = (14, 12, 18)
FIGHT_BUTTON = (200, 52, 40)
PORTRAIT_BACK = (60, 48, 56)
GOLD = (246, 190, 60)
HEALTH = (92, 210, 110)
TILE = (216, 194, 152)
CRATE = (184, 128, 70)
KNIGHT_SHIRT = (52, 70, 120)
ROGUE_SHIRT = (46, 96, 62)
KO_LABEL = (255, 115, 20)
# The label is drawn unlit, in its own colour exactly; the orange accents of looks and buttons
# are lit or see-through and stray from it.
KO_TOLERANCE = 12
TOLERANCE = 20
# Where the camera shows the fighters, on either screen: the middle of it, in fractions of it,
# between the health display, the message and the on-screen controls' outer edges.
MIDDLE = (0.1, 0.2, 0.9, 0.8)


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    names = ("lobby", "chooser", "fight", "knockout")
    checks = screenshots.Checks(dict(zip(names, map(screenshots.read_png, sys.argv[1:]))))
    checks.not_blank()
    want = checks.want
    want("lobby", "backdrop's top", LOBBY_TOP, low=0.20, tolerance=TOLERANCE)
    want("lobby", "backdrop's bottom", LOBBY_BOTTOM, low=0.02, tolerance=TOLERANCE)
    want("lobby", "fight buttons", FIGHT_BUTTON, low=0.02, tolerance=TOLERANCE)
    want("chooser", "portrait frames", PORTRAIT_BACK, low=0.10, tolerance=TOLERANCE)
    want("chooser", "gold ring and stripe", GOLD, low=0.005, tolerance=TOLERANCE)
    for name in ("fight", "knockout"):
        want(name, "floor tiles", TILE, low=0.10, tolerance=TOLERANCE)
        # A crate or two stands by every spawn point, but how much of one the camera sees
        # depends on where the fight happens.
        want(name, "crates", CRATE, low=0.002, tolerance=TOLERANCE)
        want(name, "own health bar", HEALTH, low=0.003, tolerance=TOLERANCE)
    want("fight", "the Knight's shirt", KNIGHT_SHIRT, low=0.0003, box=MIDDLE)
    want("fight", "the Rogue's shirt", ROGUE_SHIRT, low=0.0003, box=MIDDLE)
    want("fight", "KO label", KO_LABEL, high=0.00005, tolerance=KO_TOLERANCE, box=MIDDLE)
    want("knockout", "KO label", KO_LABEL, low=0.0001, tolerance=KO_TOLERANCE, box=MIDDLE)
    return checks.report()


if __name__ == "__main__":
    sys.exit(main())
