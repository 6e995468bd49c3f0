#!/usr/bin/env python3
"""Runs the playground offscreen, takes its screenshot and checks it by simple measures: the
picture is drawn, the backdrop shows with the 2D figures on it, and the humanoid row and the
falling bodies fill their bands with colour."""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

SHOT = "playground.png"
SIZE = (1280, 720)
BACKDROP = (118, 148, 180)  # the 2D row's backdrop, unlit
TOLERANCE = 12  # per channel
# Bands of the picture, as fractions (left, top, right, bottom).
BACKDROP_BAND = (0.1, 0.1, 0.9, 0.3)
HUMANOID_BAND = (0.08, 0.4, 0.92, 0.58)
PILE_BAND = (0.12, 0.58, 0.88, 0.89)
# The stage alone (floor, lines, backdrop) gives a handful of colour groups in a band; figures
# and lit bodies give well over a hundred.
MIN_BAND_GROUPS = 40


def groups_in(image, box):
    return len({(r >> 4, g >> 4, b >> 4) for r, g, b in image.pixels(box, 2)})


def check_shot(path):
    """What is wrong with the screenshot, one line each."""
    if not os.path.exists(path):
        return [f"{SHOT} was not written"]
    image = screenshots.read_png(path)
    if (image.width, image.height) != SIZE:
        return [f"{SHOT} is {image.width}x{image.height}, not {SIZE[0]}x{SIZE[1]}"]
    if screenshots.nearly_blank(image):
        return [f"{SHOT} looks blank: {screenshots.colour_groups(image)} colour groups"]
    problems = []
    backdrop = image.pixel_box(BACKDROP_BAND)
    pixels = list(image.pixels(backdrop, 2))
    share = sum(1 for p in pixels if screenshots.near(p, BACKDROP, TOLERANCE)) / len(pixels)
    if share < 0.5:
        problems.append(f"the backdrop covers only {share:.0%} of its band")
    elif share > 0.97:
        problems.append(f"the backdrop's band is {share:.0%} backdrop: no 2D figures on it")
    for name, band in (("humanoid row", HUMANOID_BAND), ("falling bodies", PILE_BAND)):
        groups = groups_in(image, image.pixel_box(band))
        if groups < MIN_BAND_GROUPS:
            problems.append(f"the band of the {name} shows only {groups} colour groups "
                            f"(at least {MIN_BAND_GROUPS} expected)")
    return problems


def main():
    program, scenario, out = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    run = subprocess.run([program, "--offscreen", "--scene", "playground", "--size",
                          f"{SIZE[0]}x{SIZE[1]}", "--scenario", scenario], cwd=out, timeout=120)
    if run.returncode != 0:
        print(f"the scenario failed (exit {run.returncode})")
        return 1
    problems = check_shot(os.path.join(out, SHOT))
    for p in problems:
        print(p)
    print(f"screenshot kept in {out}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
