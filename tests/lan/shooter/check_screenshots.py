#!/usr/bin/env python3
"""Checks the shooter screenshots by simple measures, on a landscape or an upright screen.

    check_screenshots.py LOBBY.png STANDING.png FIGHT.png WIN.png

lobby:    not blank; the night backdrop and the orange play button.
standing: the level: sky and grass, both players' green health bars over it.
fight:    the same level, with shots in the air: more of their warm glow than while standing.
win:      the lobby again, shaded, under the alert's box and its light text.
"""
import os
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

# Colours of the scene (shooter2d/ShooterTheme.h, the level's backdrop and the shots), as RGB.
BACKGROUND = (18, 20, 42)
PLAY_BUTTON = (226, 104, 36)
SKY = (84, 142, 204)
GRASS = (92, 150, 70)
HEALTH = (92, 210, 110)
SHOT_GLOW = (255, 200, 90)
LIGHT_TEXT = (255, 244, 222)
DIALOG_BOX = (40, 44, 76)
TOLERANCE = 30


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    names = ("lobby", "standing", "fight", "win")
    images = dict(zip(names, (screenshots.read_png(path) for path in sys.argv[1:])))
    problems = []

    def want(name, label, colour, low=None, high=None, tolerance=TOLERANCE):
        seen = screenshots.share_near(images[name], colour, tolerance)
        print(f"{name}: {label}: {100 * seen:.3f} %")
        if low is not None and seen < low:
            problems.append(f"{name}: too little {label} ({100 * seen:.3f} %, {100 * low:.2f} % wanted)")
        if high is not None and seen > high:
            problems.append(f"{name}: too much {label} ({100 * seen:.3f} %, at most {100 * high:.2f} %)")
        return seen

    for name, image in images.items():
        groups = screenshots.colour_groups(image)
        if groups < screenshots.MIN_COLOUR_GROUPS:
            problems.append(f"{name}: nearly blank ({groups} colour groups)")
    for name in ("lobby", "win"):
        want(name, "night backdrop", BACKGROUND, low=0.10)
        want(name, "play button", PLAY_BUTTON, low=0.005)
    for name in ("standing", "fight"):
        want(name, "sky", SKY, low=0.02)
        want(name, "grass", GRASS, low=0.005)
        want(name, "health bars", HEALTH, low=0.0005)
    standing_glow = want("standing", "shot glow", SHOT_GLOW, tolerance=40)
    fight_glow = want("fight", "shot glow", SHOT_GLOW, tolerance=40)
    if fight_glow < standing_glow + 0.00005:
        problems.append("fight: no shots in the air (no more of their glow than while standing)")
    # The alert's box stands unshaded over the shaded lobby, its title in light text.
    lobby_box = want("lobby", "alert box", DIALOG_BOX, tolerance=6)
    win_box = want("win", "alert box", DIALOG_BOX, tolerance=6)
    if win_box < lobby_box + 0.10:
        problems.append("win: no alert over the lobby (little more of its box's colour than the lobby)")
    want("win", "light text", LIGHT_TEXT, low=0.0005, tolerance=12)
    for problem in problems:
        print("FAILED:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
