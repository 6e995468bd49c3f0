#!/usr/bin/env python3
"""Checks the brawler screenshots by simple measures, on a landscape or an upright screen.

    check_screenshots.py LOBBY.png CHOOSER.png FIGHT.png KNOCKOUT.png
"""
import os
import sys

sys.dont_write_bytecode = True  # a test run leaves nothing behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import screenshots  # noqa: E402  (found through the path above)


def main():
    names = ("lobby", "chooser", "fight", "knockout")
    images = dict(zip(names, (screenshots.read_png(path) for path in sys.argv[1:])))
    for name, image in images.items():
        print(name, screenshots.colour_groups(image))
    return 0


if __name__ == "__main__":
    sys.exit(main())
