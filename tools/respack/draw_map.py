"""The world map and its flags: the four worlds as land seen from above (the city at the bottom,
then the forest, the cave's mountains and the swamp at the top, as the levels run), the road the
levels' dots follow, and the flags whose numbers the game writes on a dark plaque."""
import math
import os
import re

from draw_icons import ring
from motifs import DARK, GOLD
from paint import darker, lighter, mix, rng, star_points

ROAD = (176, 140, 92)

SVG_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "svg")
MAP_UNITS = 2770.0      # the map documents' height: positions scale by the picture's height / this


def first_points(svg_name):
    """The first point of every path in a map document, in its own units (y down)."""
    with open(os.path.join(SVG_DIR, svg_name), encoding="utf-8") as f:
        text = f.read()
    return [(float(x), float(y)) for x, y in re.findall(r'd="M ([-\d.]+),([-\d.]+)', text)]


# the worlds from the top of the picture down, and the land each is
WORLDS = ("swamp", "cave", "forest", "city")
LAND = {"swamp": (84, 104, 70), "cave": (92, 88, 96), "forest": (72, 134, 60), "city": (150, 136, 110)}


def world_map(c, w, h):
    s = h / MAP_UNITS
    flags = [(x * s, y * s) for x, y in first_points("map_banners.svg")]
    rows = sorted({round(y) for _, y in flags})
    # the borders between the worlds: half way between their rows of flags
    cuts = [0.0] + [(a + b) / 2 for a, b in zip(rows, rows[1:])] + [h]
    if len(cuts) != len(WORLDS) + 1:
        cuts = [h * k / len(WORLDS) for k in range(len(WORLDS) + 1)]
    r = rng("map")
    edges = []
    for k in range(len(cuts)):
        if k in (0, len(cuts) - 1):
            edges.append([(0, cuts[k]), (w, cuts[k])])
            continue
        pts = []
        for i in range(41):
            x = w * i / 40
            pts.append((x, cuts[k] + math.sin(i * 0.9 + k) * 6 + r.uniform(-3, 3)))
        edges.append(pts)
    for k, world in enumerate(WORLDS):
        band = edges[k] + edges[k + 1][::-1]
        c.poly(band, LAND[world], shade=0.18, outline=False)
        top, bottom = cuts[k], cuts[k + 1]
        DRAW[world](c, w, top, bottom, rng("map", world), flags)
    for k in range(1, len(cuts) - 1):
        c.line(edges[k], darker(LAND[WORLDS[k]], 0.35), 1.6)
    road(c, flags)
    # a dark rim, so the picture's edge reads as the edge of the known world
    rim = (30, 24, 20)
    c.line([(0, 0), (w, 0), (w, h), (0, h), (0, 0)], rim, 6)


def road_distance(flags, x, y):
    """How far a point is from the road that joins the flags in order."""
    best = 1e9
    for (ax, ay), (bx, by) in zip(flags, flags[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1.0)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def scatter(r, w, top, bottom, flags, n, gap=26):
    """n points spread over a band, clear of the flags (which stand above their feet) and the road."""
    out = []
    for _ in range(n * 20):
        if len(out) >= n:
            break
        x, y = r.uniform(4, w - 4), r.uniform(top + 8, bottom - 2)
        if road_distance(flags, x, y) < gap * 0.55 or any(abs(x - fx) < 22 and fy - 60 < y < fy + gap * 0.6
                                                          for fx, fy in flags):
            continue
        out.append((x, y))
    return sorted(out, key=lambda p: p[1])


def forest(c, w, top, bottom, r, flags):
    for x, y in scatter(r, w, top, bottom, flags, 14, 20):
        c.ellipse(x - 14, y - 5, x + 14, y + 5, darker(LAND["forest"], 0.12), shade=0, outline=False)
    for x, y in scatter(r, w, top, bottom, flags, 120):
        k = r.uniform(0.8, 1.3)
        if r.random() < 0.5:    # a fir
            c.rect(x - 1.2 * k, y - 3 * k, x + 1.2 * k, y + 2 * k, (96, 64, 40), shade=0.2, line=0.5)
            for t in range(3):
                yy = y - 3 * k - t * 5 * k
                c.poly([(x - (8 - t * 2) * k, yy), (x, yy - 9 * k), (x + (8 - t * 2) * k, yy)],
                       mix((40, 100, 50), (30, 80, 40), t / 2), shade=0.3, line=0.6)
        else:                   # a round leafy tree
            c.rect(x - 1.3 * k, y - 6 * k, x + 1.3 * k, y + 2 * k, (104, 70, 44), shade=0.2, line=0.5)
            c.circle(x, y - 10 * k, 7 * k, (70, 140, 56), shade=0.35, line=0.6)
            c.circle(x - 2.5 * k, y - 12 * k, 3 * k, (110, 180, 80), shade=0.2, outline=False)


def city(c, w, top, bottom, r, flags):
    # cobbled squares and houses with red and slate roofs, a wall along the top edge
    for x, y in scatter(r, w, top, bottom, flags, 10, 22):
        c.rect(x - 16, y - 9, x + 16, y + 9, (176, 164, 140), shade=0.1, line=0.5)
    for x, y in scatter(r, w, top, bottom, flags, 70):
        k = r.uniform(0.8, 1.3)
        roof = r.choice([(178, 70, 52), (150, 60, 50), (90, 96, 120), (196, 110, 60)])
        wall = r.choice([(226, 214, 190), (214, 196, 160), (200, 190, 176)])
        if r.random() < 0.15:   # a tower
            c.rect(x - 4 * k, y - 18 * k, x + 4 * k, y, wall, shade=0.3, line=0.6)
            c.poly([(x - 6 * k, y - 18 * k), (x, y - 28 * k), (x + 6 * k, y - 18 * k)], roof, shade=0.3, line=0.6)
            c.rect(x - 1.2 * k, y - 13 * k, x + 1.2 * k, y - 9 * k, DARK, shade=0, outline=False)
            continue
        c.rect(x - 7 * k, y - 8 * k, x + 7 * k, y, wall, shade=0.3, line=0.6)
        c.poly([(x - 9 * k, y - 8 * k), (x - 4 * k, y - 15 * k), (x + 4 * k, y - 15 * k), (x + 9 * k, y - 8 * k)], roof,
               shade=0.3, line=0.6)
        c.rect(x - 1.5 * k, y - 4.5 * k, x + 1.5 * k, y, (110, 76, 50), shade=0, outline=False)
        c.rect(x + 3 * k, y - 6 * k, x + 5.5 * k, y - 3.5 * k, (250, 220, 130), shade=0, outline=False)
    wall = (160, 150, 136)
    c.rect(0, top + 2, w, top + 7, wall, shade=0.3, line=0.6)
    for i in range(int(w / 14)):
        c.rect(i * 14 + 2, top - 1, i * 14 + 8, top + 3, wall, shade=0.2, line=0.5)


def cave(c, w, top, bottom, r, flags):
    # the mountains the caves run under: grey peaks with snow, dark cave mouths and crystals
    for x, y in scatter(r, w, top, bottom, flags, 60):
        k = r.uniform(0.9, 1.6)
        rock = r.choice([(120, 116, 124), (104, 100, 110), (132, 126, 130)])
        pts = [(x - 14 * k, y), (x - 4 * k, y - 20 * k), (x + 1 * k, y - 16 * k), (x + 6 * k, y - 22 * k),
               (x + 15 * k, y)]
        c.poly(pts, rock, shade=0.4, line=0.6)
        c.poly([(x - 4 * k, y - 20 * k), (x - 1.5 * k, y - 14 * k), (x + 1 * k, y - 16 * k), (x + 3.5 * k, y - 15 * k),
                (x + 6 * k, y - 22 * k), (x + 8 * k, y - 17 * k), (x + 1 * k, y - 16 * k)], (236, 238, 244), shade=0.1,
               outline=False)
        if r.random() < 0.3:
            c.ellipse(x - 4 * k, y - 7 * k, x + 4 * k, y + 0.5, (26, 22, 30), shade=0, outline=False)
    for x, y in scatter(r, w, top, bottom, flags, 24, 18):
        col = r.choice([(120, 200, 240), (200, 120, 240), (120, 230, 160)])
        c.poly([(x - 2, y), (x, y - 7), (x + 2, y)], col, shade=0.2, line=0.4)
        c.poly([(x + 1, y), (x + 3.5, y - 4), (x + 5, y)], lighter(col, 0.2), shade=0.2, line=0.4)


def swamp(c, w, top, bottom, r, flags):
    # dark pools, reeds and dead trees in a green murk
    for x, y in scatter(r, w, top, bottom, flags, 26, 24):
        k = r.uniform(0.8, 1.6)
        c.ellipse(x - 16 * k, y - 6 * k, x + 16 * k, y + 6 * k, (46, 70, 66), shade=0.2, line=0.6)
        c.ellipse(x - 10 * k, y - 3 * k, x - 2 * k, y - 1 * k, (90, 120, 110), shade=0, outline=False)
    for x, y in scatter(r, w, top, bottom, flags, 40):
        if r.random() < 0.4:    # a dead tree
            bark = (70, 60, 50)
            c.line([(x, y), (x + 1, y - 16)], bark, 2.2)
            c.line([(x + 1, y - 10), (x + 7, y - 16)], bark, 1.4)
            c.line([(x + 1, y - 13), (x - 5, y - 19)], bark, 1.2)
        else:                   # reeds
            for i in range(5):
                xx = x + (i - 2) * 1.8
                c.line([(xx, y), (xx + (i - 2) * 0.8, y - 9 - i % 2 * 3)], (110, 130, 70), 0.8)
                if i % 2 == 0:
                    c.rect(xx + (i - 2) * 0.6 - 0.9, y - 10 - i % 2 * 3, xx + (i - 2) * 0.6 + 0.9, y - 6, (120, 84, 52),
                           radius=0.8, shade=0.1, outline=False)
    for x, y in scatter(r, w, top, bottom, flags, 8, 10):
        c.glow(x, y, 40, 14, (200, 220, 190), alpha=70)


DRAW = {"forest": forest, "city": city, "cave": cave, "swamp": swamp}


def road(c, flags):
    """The road from flag to flag: the levels' dots lie along it."""
    pts = [(x + 2.5, y) for x, y in flags]
    c.line(pts, darker(ROAD, 0.45), 9)
    c.line(pts, ROAD, 7)
    c.line(pts, lighter(ROAD, 0.25), 2.5)
    for x, y in pts:
        c.circle(x, y, 6, darker(ROAD, 0.1), shade=0.2, line=0.6)


# ------------------------------------------------------------------------------------------------
# the flags

NUMBER_AT = (12.5, 20.5)    # where the game writes the level's number, from the flag's bottom-left


def banner(c, base, w, h):
    """A level's flag: a pennant on a pole, the number's dark plaque on it, its state's colour and
    mark (a star when done, a padlock when locked); a boss level's flag wears a crown."""
    boss = "boss" in base
    state = base.rsplit("_", 1)[-1][:-4]
    cloth = {"done": (56, 140, 66), "lock": (116, 112, 118), "progress": (200, 64, 46)}[state]
    if boss:
        cloth = darker(cloth, 0.15)
    px = w * 0.5
    c.rect(px - 1.4, h * 0.06, px + 1.4, h, (110, 80, 50), shade=0.2, line=0.6)
    c.circle(px, h * 0.06, 2.2, GOLD, shade=0.3, line=0.5)
    # the cloth hangs from a bar across the pole, with a notched tail
    top, bottom = h * 0.12, h * 0.74
    c.rect(w * 0.08, top - 1.5, w * 0.92, top + 1.2, (96, 68, 44), shade=0.2, line=0.5)
    c.poly([(w * 0.06, top), (w * 0.9, top), (w * 0.9, bottom), (w * 0.48, bottom - h * 0.1), (w * 0.06, bottom)],
           cloth, shade=0.35)
    c.line([(w * 0.16, top + 2.5), (w * 0.84, top + 2.5)], lighter(cloth, 0.3), 0.8)
    c.line([(w * 0.16, bottom - 2), (w * 0.5, bottom - h * 0.1 - 2), (w * 0.84, bottom - 2)], GOLD, 0.8)
    if boss:
        c.poly([(w * 0.3, top - 1), (w * 0.3, top - 7), (w * 0.4, top - 3.5), (w * 0.5, top - 9), (w * 0.6, top - 3.5),
                (w * 0.7, top - 7), (w * 0.7, top - 1)], GOLD, shade=0.3, line=0.5)
    # the number's plaque, under the rotated caption
    nx, ny = NUMBER_AT[0], h - NUMBER_AT[1]
    c.ellipse(nx - 8.5, ny - 7, nx + 8.5, ny + 7, (44, 34, 34), shade=0.15, line=0.7,
              outline=GOLD if state != "lock" else (140, 132, 128))
    mx, my = w * 0.7, top + (ny - 7 - top) * 0.5
    if state == "lock":
        padlock(c, mx, my + 1, 3.6)
    elif state == "done":
        c.poly(star_points(mx, my + 1, 5.5, 2.3), GOLD, shade=0.3, line=0.5)
    else:
        # the level to play next: crossed swords
        for sgn in (-1, 1):
            c.line([(mx - 4.5 * sgn, my + 5), (mx + 4.5 * sgn, my - 4)], (230, 232, 240), 1.4)
            c.line([(mx - 4.5 * sgn, my + 5), (mx - 3 * sgn, my + 3.5)], (120, 80, 50), 1.8)


def padlock(c, cx, cy, s):
    ring(c, cx - s * 0.62, cy - s * 1.25, cx + s * 0.62, cy + s * 0.1, (190, 190, 200), s * 0.3)
    c.rect(cx - s, cy - s * 0.3, cx + s, cy + s, GOLD, radius=s * 0.2, shade=0.3)
    c.dot(cx, cy + s * 0.3, s * 0.2, DARK)
