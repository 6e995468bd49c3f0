#!/usr/bin/env python3
"""Checks the cube demo's screenshot of three cubes by simple measures: the picture is not
blank, and it shows the own cube's orange and the blue of two other cubes.

    check_screenshot.py FILE.png
"""
import os
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

# Pixels of one cube's visible faces at the scene's camera distance are in the thousands;
# these floors only tell a drawn cube from none.
MIN_ORANGE_PIXELS = 150
MIN_BLUE_PIXELS = 300  # two cubes


def main():
    path = sys.argv[1]
    image = screenshots.read_png(path)
    orange = blue = 0
    for r, g, b in image.pixels():
        if r > g > b and r - b > 120:
            orange += 1
        elif b > r + 80 and b > g:
            blue += 1
    groups = screenshots.colour_groups(image)
    print(f"{path}: {image.width}x{image.height}, {groups} colour groups, "
          f"{orange} orange and {blue} blue pixels")
    problems = []
    if groups < screenshots.MIN_COLOUR_GROUPS:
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
