#!/usr/bin/env python3
"""Checks a scene tree dump: it parses as JSON, every object has a name and active flags, and
each name given on the command line appears in it."""
import json
import sys


def walk(objects, seen):
    for obj in objects:
        for key in ("name", "active", "activeInHierarchy"):
            if key not in obj:
                sys.exit(f"an object lacks {key!r}: {obj}")
        seen.add(obj["name"])
        walk(obj.get("children", []), seen)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: check_tree.py DUMP.json NAME...")
    with open(sys.argv[1], encoding="utf-8") as f:
        tree = json.load(f)
    seen = set()
    walk(tree["objects"], seen)
    missing = [name for name in sys.argv[2:] if name not in seen]
    if missing:
        sys.exit(f"not in the dump: {', '.join(missing)}")
    print(f"{len(seen)} object names, all {len(sys.argv) - 2} expected ones present")


if __name__ == "__main__":
    main()
