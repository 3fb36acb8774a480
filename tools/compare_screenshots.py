#!/usr/bin/python3
"""Compares two screenshots of the same seeded run, as a change to the renderer or the pack is
judged: how many pixels differ by more than LEVELS in any colour channel, as a share of the frame.

Usage: compare_screenshots.py BEFORE.png AFTER.png [--levels N] [--most PERCENT]
Prints one line (pixels that differ at all, pixels beyond N levels and their share, the largest
difference, and the box they lie in). Exits with 1 when the share is PERCENT or more (default
0.5 %, beyond 8 levels), with 2 when the pictures cannot be compared.
"""
import argparse
import sys

from PIL import Image, ImageChops


def compare(before, after, levels):
    """(pixels that differ, pixels beyond `levels`, pixels in all, largest difference, box or None)."""
    a = before.convert("RGB")
    b = after.convert("RGB")
    diff = ImageChops.difference(a, b)
    # The largest of the three channels' differences, pixel by pixel.
    r, g, bl = diff.split()
    largest = ImageChops.lighter(ImageChops.lighter(r, g), bl)
    histogram = largest.histogram()
    differing = sum(histogram[1:])
    beyond = sum(histogram[levels + 1:])
    worst = max((v for v in range(256) if histogram[v]), default=0)
    box = largest.point(lambda v: 255 if v > levels else 0).getbbox()
    return differing, beyond, a.width * a.height, worst, box


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--levels", type=int, default=8)
    parser.add_argument("--most", type=float, default=0.5, help="percent of the frame")
    args = parser.parse_args(argv)
    try:
        before = Image.open(args.before)
        after = Image.open(args.after)
        before.load()
        after.load()
    except OSError as e:
        print(f"compare_screenshots: {e}", file=sys.stderr)
        return 2
    if before.size != after.size:
        print(f"compare_screenshots: {args.before} is {before.size[0]}x{before.size[1]}, "
              f"{args.after} is {after.size[0]}x{after.size[1]}", file=sys.stderr)
        return 2
    differing, beyond, total, worst, box = compare(before, after, args.levels)
    share = 100.0 * beyond / total
    print(f"{args.after}: {differing} pixels differ, {beyond} by more than {args.levels} levels "
          f"({share:.3f} % of {total}), largest {worst}" + (f", within {box}" if box else ""))
    return 1 if share >= args.most else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
