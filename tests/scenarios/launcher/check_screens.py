#!/usr/bin/env python3
"""Runs the visual tour offscreen on a desktop-sized and on an upright phone-sized screen and
checks its screenshots by simple measures: every frame is drawn (not blank), and the alert box
shows its own colour where it stands."""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)

SHOTS = ["01-launcher", "01-help", "01-credits", "01-settings", "02-ping", "03-hosting", "04-pong-alert",
         "05-back-in-launcher"]
ALERT_BOX = (44, 52, 76)  # the ping dialog's box
SIZES = [(1280, 720), (405, 720)]
# Inside the dialog box, which is centred on the screen: 640x300 wide on a 1280x720 frame, and
# 375x288 (its upright size, scaled) on a 405x720 one.
ALERT_HALF_SIZE = {(1280, 720): (300, 130), (405, 720): (170, 130)}
TOLERANCE = 12  # per channel


def alert_region(size):
    """The part of the frame that the dialog box covers, with a margin."""
    (width, height), (half_w, half_h) = size, ALERT_HALF_SIZE[size]
    return (width // 2 - half_w, height // 2 - half_h, width // 2 + half_w, height // 2 + half_h)


def main_colour(image, box, step=4):
    """The colour seen most often in the box (in pixels), sampled every step pixels."""
    return screenshots.region_colours(image, box, step).most_common(1)[0][0]


def check_shots(out, size):
    """What is wrong with the screenshots in the folder `out`, one line each."""
    region = alert_region(size)
    problems = []
    shots = {}
    for name in SHOTS:
        path = os.path.join(out, name + ".png")
        if not os.path.exists(path):
            problems.append(f"{name}.png was not written")
            continue
        image = shots[name] = screenshots.read_png(path)
        colours = screenshots.region_colours(image, step=8)
        top, top_count = colours.most_common(1)[0]
        share = top_count / sum(colours.values())
        # A drawn screen has a background and something on it.
        if len(colours) < 8 or share > 0.97:
            problems.append(f"{name}.png looks blank: {len(colours)} colours, {share:.0%} {top}")
    if "04-pong-alert" in shots:
        top = main_colour(shots["04-pong-alert"], region)
        if not screenshots.near(top, ALERT_BOX, TOLERANCE):
            problems.append(f"the alert's region is mostly {top}, not the dialog colour {ALERT_BOX}")
    if "03-hosting" in shots:
        top = main_colour(shots["03-hosting"], region)
        if screenshots.near(top, ALERT_BOX, TOLERANCE):
            problems.append("before the pong the alert's region already shows the dialog colour")
    if "01-launcher" in shots and "02-ping" in shots and \
            list(shots["01-launcher"].pixels()) == list(shots["02-ping"].pixels()):
        problems.append("the ping demo's screen is the launcher's")
    return problems


def main():
    program, scenario, out = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(out, ignore_errors=True)
    problems = []
    for size in SIZES:
        name = f"{size[0]}x{size[1]}"
        folder = os.path.join(out, name)
        os.makedirs(folder)
        run = subprocess.run([program, "--offscreen", "--interface", "lo", "--size", name,
                              "--scenario", scenario], cwd=folder, timeout=120)
        if run.returncode != 0:
            problems.append(f"{name}: the scenario failed (exit {run.returncode})")
            continue
        problems += [f"{name}: {p}" for p in check_shots(folder, size)]
    for p in problems:
        print(p)
    print(f"screenshots kept in {out}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
