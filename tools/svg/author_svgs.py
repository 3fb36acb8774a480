#!/usr/bin/env python3
"""Writes the game's SVG geometry into resources/svg/ (run by hand after changing a layout here;
the files are committed and copied into the resource pack by the build).

- level.svg: the trap outlines in metres (document height 150, y flipped by the reader): the saw,
  smasher and rotating-blades pieces ("group:..."), their origins ("id:saw", "id:smasher",
  "id:rotatingblades") and the trigger outlines ("id:smasher_trigger", "id:rotatingblades_trigger").
  Every piece is a convex outline of 3 to 8 points; origins have both coordinates non-zero.
- map_path.svg, map_banners.svg, map_locks.svg: the world map's dots, level banners and locks in
  map units (document height 2770, about 3809 wide: the map picture scaled by 2770 / 640).

The reader's subset: path tokens separated by single spaces, each point one "x,y" token.
"""
import math
import os
import sys

NS = "http://www.w3.org/2000/svg"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "svg"))


def fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def path(points, props=None, id_attr=None):
    d = "M " + " L ".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " z"
    attr = f' id="{id_attr}"' if id_attr else ""
    if props:
        return f'  <path{attr} d="{d}"><desc>{props}</desc></path>'
    return f'  <path{attr} d="{d}"/>'


def origin(x, y, props):
    # A tiny rect: its position is its first corner, (x, height - y) after the flip.
    return f'  <rect x="{fmt(x)}" y="{fmt(y)}" width="0.05" height="0.05"><desc>{props}</desc></rect>'


def polygon(cx, cy, radius, count, start=0.0):
    return [(cx + radius * math.cos(start + 2 * math.pi * i / count),
             cy + radius * math.sin(start + 2 * math.pi * i / count)) for i in range(count)]


def document(height, width, body):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="{NS}" width="{fmt(width)}" height="{fmt(height)}">\n'
            + "\n".join(body) + "\n</svg>\n")


def level_svg():
    body = []
    # Saw: a disc of radius 0.9 m and eight teeth reaching 1.1 m, about (50, 100).
    sx, sy = 50.0, 100.0
    body.append(origin(sx, sy, "id:saw"))
    body.append(path(polygon(sx, sy, 0.9, 8), "group:saw"))
    for i in range(8):
        a = 2 * math.pi * i / 8
        tip = (sx + 1.1 * math.cos(a), sy + 1.1 * math.sin(a))
        left = (sx + 0.85 * math.cos(a - 0.3), sy + 0.85 * math.sin(a - 0.3))
        right = (sx + 0.85 * math.cos(a + 0.3), sy + 0.85 * math.sin(a + 0.3))
        body.append(path([left, tip, right], "group:saw"))
    # Smasher: a ram 1.7 m wide and 2.8 m tall (the ram picture, 54 x 90 points) standing on its origin,
    # the ram's rest point (the picture's anchor is its bottom centre): its top, two sides and the
    # crushing face. The trigger covers the ram's lower half down to its face: a runner touching the
    # ram, or under it while it comes down, is struck, and one passing under it high is not (the
    # hero stands 4.1 m tall and the ram's face rises to 4.5 m; a zone reaching below the face struck
    # every runner).
    mx, my = 60.0, 100.0
    hw, h = 0.85, 2.8
    body.append(origin(mx, my, "id:smasher"))
    body.append(path([(mx - hw, my - h), (mx + hw, my - h), (mx + hw, my - h + 0.3), (mx - hw, my - h + 0.3)],
                     "group:smasher;type:top"))
    body.append(path([(mx - hw, my - h + 0.3), (mx - hw + 0.2, my - h + 0.3), (mx - hw + 0.2, my - 0.3),
                      (mx - hw, my - 0.3)], "group:smasher;type:side"))
    body.append(path([(mx + hw - 0.2, my - h + 0.3), (mx + hw, my - h + 0.3), (mx + hw, my - 0.3),
                      (mx + hw - 0.2, my - 0.3)], "group:smasher;type:side"))
    body.append(path([(mx - hw, my - 0.3), (mx + hw, my - 0.3), (mx + hw, my), (mx - hw, my)], "group:smasher"))
    body.append(path([(mx - hw, my - 1.4), (mx + hw, my - 1.4), (mx + hw, my), (mx - hw, my)],
                     "id:smasher_trigger"))
    # Rotating blades: one machete (the picture, 24 x 80 points, turns about a point 35 % across and
    # 5 % below its top) hanging from the pivot at angle 0; each blade's body and zone are this outline
    # turned with it.
    bx, by = 70.0, 100.0
    body.append(origin(bx, by, "id:rotatingblades"))
    body.append(path([(bx - 0.2, by - 0.1), (bx + 0.45, by - 0.1), (bx + 0.45, by + 2.0), (bx + 0.1, by + 2.35),
                      (bx - 0.2, by + 2.0)], "group:rotatingblades;type:blade"))
    body.append(path([(bx - 0.3, by - 0.2), (bx + 0.55, by - 0.2), (bx + 0.55, by + 2.1), (bx + 0.1, by + 2.5),
                      (bx - 0.3, by + 2.1)], "id:rotatingblades_trigger"))
    return document(150, 150, body)


# The world map: four worlds of ten levels, one row each, running left to right and back.
MAP_HEIGHT, MAP_WIDTH = 2770.0, 3809.0
LOCK_LEVELS = (10, 20, 30)


def level_position(i):
    world, step = divmod(i, 10)
    x = 380.0 + 340.0 * (step if world % 2 == 0 else 9 - step)
    y = 2400.0 - 620.0 * world  # SVG y grows downwards: world 1 at the bottom of the map
    return x, y


def mark(x, y, id_attr=None):
    # Counter-clockwise once the reader turns y upwards, so its first point stays its position.
    return path([(x, y), (x + 12, y), (x + 12, y - 12)], id_attr=id_attr)


def map_svgs():
    banners = [mark(*level_position(i)) for i in range(40)]
    locks = [mark(*(lambda p: (p[0] - 60, p[1]))(level_position(i))) for i in LOCK_LEVELS]
    last = level_position(39)
    locks.append(mark(last[0] + 150, last[1] - 80))  # the end lock comes last
    dots = []
    for i in range(1, 40):
        (x0, y0), (x1, y1) = level_position(i - 1), level_position(i)
        steps = [0.25, 0.5, 0.75]
        if i in LOCK_LEVELS:
            dots += [mark(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t) for t in (0.2, 0.4)]
            dots.append(mark(x0 + (x1 - x0) * 0.55, y0 + (y1 - y0) * 0.55, f"lock_{i}"))
            steps = [0.8]
        dots += [mark(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t) for t in steps]
        dots.append(mark(x1, y1, f"level_{i}"))
    return {
        "map_banners.svg": document(MAP_HEIGHT, MAP_WIDTH, banners),
        "map_locks.svg": document(MAP_HEIGHT, MAP_WIDTH, locks),
        "map_path.svg": document(MAP_HEIGHT, MAP_WIDTH, dots),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"level.svg": level_svg(), **map_svgs()}
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {', '.join(sorted(files))} to {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
