"""Pictures of the zone sheets: ground and terrain, backgrounds, obstacles, traps and pickables,
each world in its own palette (the four sheets share every name)."""
import math
import re

from motifs import PICK_COLOURS, TIER_GEMS, badge, gem
from paint import Canvas, darker, lighter, mix, regular, rng, star_points

ZONES = {
    "forest": {"surface": (88, 156, 58), "surface2": (60, 118, 44), "earth": (112, 78, 48), "rock": (128, 122, 110),
               "wood": (112, 78, 50), "leaf": (58, 128, 52), "far": (70, 110, 80), "sky": (170, 214, 196),
               "metal": (150, 154, 160), "accent": (200, 70, 50), "light": (250, 230, 150)},
    "city": {"surface": (150, 146, 138), "surface2": (112, 108, 104), "earth": (120, 100, 86), "rock": (156, 152, 146),
             "wood": (124, 86, 56), "leaf": (86, 140, 70), "far": (120, 116, 128), "sky": (206, 196, 186),
             "metal": (140, 144, 152), "accent": (168, 56, 46), "light": (255, 222, 160)},
    "cave": {"surface": (104, 118, 134), "surface2": (78, 90, 106), "earth": (76, 84, 98), "rock": (104, 114, 130),
             "wood": (110, 84, 60), "leaf": (70, 120, 120), "far": (60, 68, 86), "sky": (40, 46, 62),
             "metal": (130, 136, 150), "accent": (236, 164, 60), "light": (255, 196, 100)},
    "swamp": {"surface": (108, 124, 58), "surface2": (70, 96, 60), "earth": (82, 76, 52), "rock": (100, 108, 92),
              "wood": (92, 80, 58), "leaf": (84, 120, 60), "far": (62, 98, 92), "sky": (150, 180, 160),
              "metal": (120, 128, 124), "accent": (60, 150, 140), "light": (210, 240, 180)},
}


def zone(sheet):
    return ZONES.get(sheet, ZONES["forest"]), (sheet if sheet in ZONES else "forest")


def number(name):
    m = re.search(r"_(\d+)(?:_[A-Za-z]+)?\.png$", name)
    return int(m.group(1)) if m else 0


# ------------------------------------------------------------------------------------------------
# ground

def surface_tile(c, z, zn, name, w, h):
    """An edge tile stands on the ground's surface: everything grows up from its bottom edge, which
    is where the hero's feet are."""
    r = rng(zn, name)
    band = h * 0.1
    if zn == "forest" or zn == "swamp":
        col, col2 = z["surface"], z["surface2"]
        if zn == "swamp":
            # moss cushions and a root loop now and then
            for k in range(4):
                x = w * (k + r.uniform(0.1, 0.6)) / 4
                c.ellipse(x - w * 0.16, h - band * 2.2, x + w * 0.16, h + band, col, line=0.7)
            if r.random() < 0.5:
                x = w * r.uniform(0.2, 0.8)
                c.line([(x - w * 0.2, h), (x - w * 0.1, h - band * 2.8), (x + w * 0.1, h - band * 2.6),
                        (x + w * 0.18, h)], z["wood"], 1.2)
        # blades of grass, leaning a little, over a low turf band
        c.rect(-1, h - band, w + 1, h + 1, col2, outline=False)
        blades = 9 if "hill" not in name else 6
        for k in range(blades):
            x = w * (k + r.uniform(0.1, 0.9)) / blades
            tall = h * r.uniform(0.16, 0.34) * (1.25 if "turf" in name else 1.0)
            lean = r.uniform(-0.12, 0.12) * w
            c.poly([(x - w * 0.045, h - band * 0.3), (x + lean, h - tall), (x + w * 0.045, h - band * 0.3)],
                   col if k % 2 else lighter(col, 0.12), shade=0.2, line=0.6)
        if "end" in name or "start" in name:
            side = 0 if "start" in name else w
            c.ellipse(side - w * 0.25, h - band * 3, side + w * 0.25, h + band, col2, line=0.7)
        if zn == "forest" and r.random() < 0.35:
            x = w * r.uniform(0.2, 0.8)
            c.circle(x, h - band * 2.2, w * 0.05, (240, 236, 120), line=0.5)
        return
    if zn == "city":
        # a kerb of cobbles, their tops level with the street
        n = 3
        x = -w * r.uniform(0.0, 0.2)
        while x < w:
            cw = w / n * r.uniform(0.8, 1.15)
            tone = mix(z["surface"], z["surface2"], r.uniform(0.0, 0.6))
            c.rect(x + 0.5, h - band * 1.7, x + cw - 0.5, h, tone, radius=band * 0.6, line=0.7)
            x += cw
        if r.random() < 0.4:
            x = w * r.uniform(0.2, 0.8)
            for k in range(3):
                c.poly([(x + k * 1.2 - 0.8, h - band * 1.2), (x + k * 1.4 - 1.5, h - band * 3.2),
                        (x + k * 1.2 + 0.6, h - band * 1.2)], (96, 140, 70), line=0.4)
        return
    # cave: a broken rock lip with pebbles and the odd crystal
    pts = [(-1, h)]
    steps = 6
    for k in range(steps + 1):
        pts.append((w * k / steps, h - band * r.uniform(0.8, 2.2)))
    pts.append((w + 1, h))
    c.poly(pts, z["surface"], line=0.8)
    for k in range(2):
        x = w * r.uniform(0.1, 0.9)
        c.ellipse(x - w * 0.06, h - band * 3, x + w * 0.06, h - band * 1.6, z["surface2"], line=0.5)
    if r.random() < 0.3:
        x = w * r.uniform(0.2, 0.8)
        c.poly([(x - w * 0.04, h - band * 1.5), (x, h - band * 4.5), (x + w * 0.04, h - band * 1.5)],
               (120, 200, 230), line=0.5)


def underside_tile(c, z, zn, name, w, h):
    """Hangs below an area: everything grows down from its top edge."""
    r = rng(zn, name)
    if zn in ("forest", "swamp"):
        c.rect(-1, -1, w + 1, h * 0.08, darker(z["earth"], 0.2), outline=False)
        for k in range(3):
            x = w * (k + r.uniform(0.2, 0.8)) / 3
            length = h * r.uniform(0.25, 0.6)
            bend = r.uniform(-0.15, 0.15) * w
            c.line([(x, 0), (x + bend, length * 0.5), (x + bend * 0.3, length)], z["wood"], 1.5)
            c.line([(x, 0), (x + bend, length * 0.5), (x + bend * 0.3, length)], lighter(z["wood"], 0.2), 0.6)
        if zn == "swamp":
            for k in range(2):
                x = w * r.uniform(0.1, 0.9)
                c.poly([(x - 3, 0), (x, h * r.uniform(0.3, 0.5)), (x + 3, 0)], z["surface"], line=0.5)
        return
    if zn == "city":
        rows = 2
        bh = h * 0.14
        for j in range(rows):
            off = (w / 4) if j % 2 else 0
            x = -off
            while x < w:
                c.rect(x + 0.4, j * bh + 0.4, x + w / 2 - 0.4, (j + 1) * bh - 0.4,
                       mix(z["accent"], z["surface2"], 0.4 + 0.2 * r.random()), line=0.6)
                x += w / 2
        return
    for k in range(3):
        x = w * (k + r.uniform(0.2, 0.8)) / 3
        length = h * r.uniform(0.2, 0.45)
        c.poly([(x - w * 0.12, -1), (x, length), (x + w * 0.12, -1)], z["rock"], line=0.7)


def terrain_piece(c, z, zn, name, w, h):
    """A slope piece of the ground mass: black below the line from its left edge's height to its
    right edge's, with the zone's surface along that line."""
    m = re.match(r"([A-D])_(\d)(\d)_", name)
    left, right = int(m.group(2)), int(m.group(3))
    tiles = max(1, round(h / 36.0))
    yl = h - h * left / tiles if left else h
    yr = h - h * right / tiles if right else h
    c.poly([(0, yl), (w, yr), (w, h), (0, h)], (0, 0, 0), shade=0, outline=False)
    # the surface along the top: a band the zone's colour, drawn inside the mass
    band = 3.0
    c.poly([(0, yl), (w, yr), (w, yr + band), (0, yl + band)], z["surface2"], shade=0.1, outline=False)
    c.line([(0, yl + 0.4), (w, yr + 0.4)], lighter(z["surface"], 0.15), 1.0)


# ------------------------------------------------------------------------------------------------
# edge decorations and background pieces

def plant(c, z, zn, name, w, h):
    r = rng(zn, name)
    if "musroom" in name:
        cap = [(200, 60, 50), (220, 170, 80), (170, 120, 200)][number(name) % 3]
        c.rect(w * 0.4, h * 0.45, w * 0.6, h, (236, 226, 206), line=0.6)
        c.ellipse(w * 0.08, h * 0.15, w * 0.92, h * 0.62, cap)
        for k in range(3):
            c.dot(w * (0.3 + 0.2 * k), h * 0.32, w * 0.05, (250, 250, 240))
        return
    if "reeds" in name:
        for k in range(4):
            x = w * (0.2 + 0.2 * k)
            top = h * r.uniform(0.05, 0.3)
            c.line([(x, h), (x + r.uniform(-2, 2), top)], z["surface2"], 1.0)
            c.rect(x - 1.2, top, x + 1.2, top + h * 0.2, (120, 84, 52), radius=1, line=0.4)
        return
    if "sword" in name:
        c.poly([(w * 0.42, h), (w * 0.42, h * 0.35), (w * 0.5, h * 0.3), (w * 0.58, h * 0.35), (w * 0.58, h)],
               z["metal"], line=0.6)
        c.rect(w * 0.1, h * 0.26, w * 0.9, h * 0.34, (150, 110, 60), line=0.5)
        c.rect(w * 0.42, h * 0.02, w * 0.58, h * 0.26, (90, 60, 40), line=0.5)
        return
    leaf = z["leaf"] if zn != "cave" else (90, 130, 140)
    if "grass" in name:
        for k in range(6):
            x = w * (k + 0.5) / 6
            c.poly([(x - 1.2, h), (x + r.uniform(-3, 3), h * r.uniform(0.1, 0.5)), (x + 1.2, h)],
                   leaf if k % 2 else lighter(leaf, 0.15), line=0.5)
        return
    if "fenwax" in name:     # a flowering herb
        c.line([(w * 0.5, h), (w * 0.5, h * 0.35)], z["surface2"], 1.0)
        petal = [(230, 90, 120), (250, 210, 80), (150, 120, 230)][number(name) % 3]
        for a in range(5):
            ang = math.radians(a * 72)
            c.circle(w * 0.5 + math.cos(ang) * w * 0.16, h * 0.3 + math.sin(ang) * h * 0.16, w * 0.12, petal,
                     line=0.4)
        c.circle(w * 0.5, h * 0.3, w * 0.08, (250, 230, 120), line=0.4)
        return
    # bushes, shrubs: clumps of round leaves
    for k in range(5):
        x = w * r.uniform(0.2, 0.8)
        y = h * r.uniform(0.35, 0.7)
        rr = min(w, h) * r.uniform(0.22, 0.32)
        c.circle(x, min(y, h - rr), rr, mix(leaf, lighter(leaf, 0.2), r.random()), line=0.7)
    if "shrub" in name:
        for k in range(3):
            c.dot(w * r.uniform(0.25, 0.75), h * r.uniform(0.3, 0.6), w * 0.05, (210, 50, 60))


def branch(c, z, zn, name, w, h, hanging=False):
    r = rng(zn, name)
    wood = z["wood"]
    y0 = h * 0.5
    pts = [(0, y0 - h * 0.18), (w * 0.6, y0 - h * 0.06), (w, y0 + h * r.uniform(-0.2, 0.2)),
           (w * 0.6, y0 + h * 0.06), (0, y0 + h * 0.18)]
    c.poly(pts, wood, line=0.8)
    if "branch" in name:
        for k in range(3):
            x = w * (0.3 + 0.25 * k)
            c.circle(x, y0 - h * 0.2, h * 0.25, z["leaf"], line=0.6)
    else:
        for k in range(3):
            x = w * (0.2 + 0.25 * k)
            c.line([(x, y0), (x + w * 0.08, h)], darker(wood, 0.1), 1.0)


def far_forest(c, z, zn, name, w, h):
    """Distant trunks and canopies."""
    r = rng(zn, name)
    base = z["far"]
    near = name.endswith("02.png")
    col = darker(base, 0.2) if near else lighter(base, 0.15)
    c.rect(0, h * 0.75, w, h, col, outline=False, shade=0.1)
    n = 6
    for k in range(n):
        x = w * (k + r.uniform(0.2, 0.8)) / n
        tw = w * 0.03
        c.rect(x - tw, h * 0.35, x + tw, h, darker(col, 0.15), outline=False, shade=0.1)
        rr = w * r.uniform(0.07, 0.11)
        c.ellipse(x - rr * 1.2, h * r.uniform(0.05, 0.25), x + rr * 1.2, h * 0.5, col, outline=False, shade=0.15)


def city_building(c, z, zn, name, w, h):
    r = rng(zn, name)
    wall = mix(z["far"], (150, 140, 130), r.uniform(0, 0.5))
    roof = darker(z["accent"], 0.1)
    top = h * r.uniform(0.2, 0.4)
    c.rect(w * 0.08, top, w * 0.92, h, wall, line=0.7)
    if r.random() < 0.5:
        c.poly([(w * 0.02, top), (w * 0.5, top - h * 0.2), (w * 0.98, top)], roof, line=0.7)
    else:
        c.rect(w * 0.6, top - h * 0.25, w * 0.8, top, wall, line=0.6)
        c.poly([(w * 0.56, top - h * 0.25), (w * 0.7, top - h * 0.4), (w * 0.84, top - h * 0.25)], roof, line=0.6)
    for j in range(3):
        for i in range(2):
            if r.random() < 0.8:
                c.rect(w * (0.22 + 0.35 * i), top + h * (0.1 + 0.2 * j), w * (0.38 + 0.35 * i),
                       top + h * (0.2 + 0.2 * j), (250, 220, 140) if r.random() < 0.4 else (60, 56, 70), line=0.5)


def statue_piece(c, z, zn, name, w, h):
    stone = mix(z["rock"], (200, 196, 186), 0.4)
    if "stand" in name:
        c.rect(w * 0.05, h * 0.3, w * 0.95, h, stone, line=0.7)
        c.rect(0, h * 0.05, w, h * 0.35, lighter(stone, 0.1), line=0.7)
    elif "head" in name:
        c.ellipse(w * 0.1, h * 0.05, w * 0.9, h * 0.95, stone)
    elif "torso" in name:
        c.poly([(w * 0.05, h * 0.05), (w * 0.95, h * 0.05), (w * 0.8, h * 0.95), (w * 0.2, h * 0.95)], stone)
    elif "legs" in name:
        c.rect(w * 0.15, 0, w * 0.45, h, stone, line=0.6)
        c.rect(w * 0.55, 0, w * 0.85, h, stone, line=0.6)
    elif "hand" in name:
        c.capsule(w * 0.5, h * 0.15, w * 0.5, h * 0.85, w * 0.32, stone)
    else:    # a whole statue: a figure with a sword on a plinth
        c.rect(w * 0.1, h * 0.82, w * 0.9, h, stone, line=0.7)
        c.rect(w * 0.35, h * 0.45, w * 0.65, h * 0.82, stone, line=0.7)
        c.poly([(w * 0.25, h * 0.2), (w * 0.75, h * 0.2), (w * 0.68, h * 0.5), (w * 0.32, h * 0.5)], stone)
        c.circle(w * 0.5, h * 0.13, w * 0.13, stone)
        c.rect(w * 0.76, h * 0.02, w * 0.82, h * 0.5, lighter(stone, 0.2), line=0.5)


def tree_piece(c, z, zn, name, w, h):
    r = rng(zn, name)
    if "leaves" in name:
        for k in range(3):
            c.circle(w * r.uniform(0.3, 0.7), h * r.uniform(0.35, 0.65), min(w, h) * 0.35, z["leaf"], line=0.6)
    elif "branches" in name:
        c.line([(w * 0.5, h), (w * 0.5, h * 0.4)], z["wood"], 2.0)
        c.line([(w * 0.5, h * 0.6), (w * 0.15, h * 0.1)], z["wood"], 1.5)
        c.line([(w * 0.5, h * 0.5), (w * 0.85, h * 0.15)], z["wood"], 1.5)
    else:
        c.rect(w * 0.4, h * 0.4, w * 0.6, h, z["wood"], line=0.7)
        c.circle(w * 0.5, h * 0.35, min(w, h) * 0.4, z["leaf"])


def arch_piece(c, z, zn, name, w, h):
    stone = z["rock"] if zn != "cave" else z["far"]
    if name.startswith("foot") or "strut" in name:
        c.rect(w * 0.1, 0, w * 0.9, h, stone, line=0.7)
        c.rect(0, h * 0.85, w, h, darker(stone, 0.15), line=0.6)
        for k in range(1, 4):
            c.line([(w * 0.1, h * k / 4), (w * 0.9, h * k / 4)], darker(stone, 0.35), 0.5)
        return
    if "do_" in name or "space_do" in name:
        pts = [(0, h), (0, h * 0.6), (w * 0.5, h * 0.2), (w, h * 0.6), (w, h)]
        c.poly(pts, stone, line=0.7)
        return
    # an arc segment: a curved band
    pts = []
    for k in range(9):
        a = math.pi * k / 8
        pts.append((w * 0.5 - math.cos(a) * w * 0.5, h - math.sin(a) * h * 0.95))
    for k in range(9):
        a = math.pi * (8 - k) / 8
        pts.append((w * 0.5 - math.cos(a) * w * 0.3, h - math.sin(a) * h * 0.6))
    c.poly(pts, stone, line=0.7)


def generic_background(c, z, zn, name, w, h):
    """Swamp and cave pieces, and anything else of the backgrounds: a natural shape by its name."""
    r = rng(zn, name)
    if "hole" in name:
        c.ellipse(w * 0.05, h * 0.1, w * 0.95, h * 0.95, darker(z["far"], 0.5), shade=0.1)
        c.ellipse(w * 0.2, h * 0.3, w * 0.8, h * 0.9, (10, 10, 16), shade=0, outline=False)
        return
    if "house" in name:
        c.rect(w * 0.1, h * 0.4, w * 0.9, h * 0.95, z["wood"], line=0.7)
        c.poly([(0, h * 0.42), (w * 0.5, h * 0.05), (w, h * 0.42)], mix(z["leaf"], (120, 110, 70), 0.5))
        c.rect(w * 0.42, h * 0.6, w * 0.58, h * 0.95, (40, 30, 24), line=0.5)
        c.line([(w * 0.2, h * 0.95), (w * 0.2, h)], z["wood"], 1.0)
        c.line([(w * 0.8, h * 0.95), (w * 0.8, h)], z["wood"], 1.0)
        return
    if "boat" in name:
        c.poly([(0, h * 0.35), (w, h * 0.5), (w * 0.85, h * 0.95), (w * 0.15, h * 0.9)], z["wood"])
        for k in range(3):
            c.line([(w * (0.15 + 0.25 * k), h * 0.45), (w * (0.2 + 0.25 * k), h * 0.9)], darker(z["wood"], 0.3), 0.6)
        return
    if "nest" in name:
        c.ellipse(w * 0.05, h * 0.3, w * 0.95, h * 0.95, (140, 110, 70))
        for k in range(3):
            c.ellipse(w * (0.25 + 0.18 * k), h * 0.15, w * (0.4 + 0.18 * k), h * 0.5, (236, 232, 216), line=0.5)
        return
    if "skeleton" in name or "ribs" in name or "death" in name or "torso" in name or "mess" in name:
        bone = (226, 220, 198)
        if "torso" in name:
            c.line([(w * 0.5, 0), (w * 0.5, h * 0.15)], (90, 80, 60), 0.8)
            c.ellipse(w * 0.25, h * 0.1, w * 0.75, h * 0.3, bone)
            c.poly([(w * 0.2, h * 0.3), (w * 0.8, h * 0.3), (w * 0.7, h * 0.8), (w * 0.3, h * 0.8)], (110, 90, 70))
            return
        for k in range(4):
            x = w * (0.2 + 0.2 * k)
            c.line([(x, h * 0.25), (x + w * 0.05, h * 0.8)], bone, 1.2)
        c.line([(w * 0.1, h * 0.3), (w * 0.9, h * 0.3)], bone, 1.4)
        c.circle(w * 0.12, h * 0.35, min(w, h) * 0.2, bone)
        return
    if "dragon_head" in name:
        bone = (226, 220, 198)
        c.poly([(0, h * 0.4), (w * 0.6, h * 0.1), (w, h * 0.45), (w * 0.7, h * 0.95), (w * 0.1, h * 0.8)], bone)
        c.ellipse(w * 0.45, h * 0.3, w * 0.6, h * 0.5, (40, 36, 36), shade=0, outline=False)
        return
    if "cage" in name:
        hanging_cage(c, z, name, w, h)
        return
    if "strain" in name or "root_midle" in name or "trunk" in name or "totem" in name:
        col = z["wood"]
        c.poly([(w * 0.2, 0), (w * 0.8, 0), (w * 0.7, h), (w * 0.3, h)], col)
        for k in range(3):
            y = h * (0.2 + 0.3 * k)
            c.line([(w * 0.3, y), (w * 0.65, y + h * 0.05)], darker(col, 0.35), 0.6)
        if "totem" in name:
            for k in range(3):
                c.circle(w * 0.5, h * (0.2 + 0.3 * k), w * 0.12, z["accent"], line=0.5)
        return
    if "chandelier" in name:
        c.line([(w * 0.5, 0), (w * 0.5, h * 0.4)], z["metal"], 0.8)
        c.poly([(w * 0.1, h * 0.5), (w * 0.9, h * 0.5), (w * 0.7, h * 0.65), (w * 0.3, h * 0.65)], z["metal"])
        for k in range(3):
            x = w * (0.2 + 0.3 * k)
            c.rect(x - 1, h * 0.35, x + 1, h * 0.5, (240, 236, 220), line=0.4)
            c.glow(x, h * 0.3, 3, 4, z["light"])
        return
    if "railing" in name or "walls" in name:
        stone = z["rock"]
        c.rect(0, h * 0.1, w, h * 0.3, stone, line=0.6)
        for k in range(4):
            x = w * (0.1 + 0.27 * k)
            c.rect(x, h * 0.3, x + w * 0.08, h, stone, line=0.5)
        if "walls" in name:
            c.rect(0, h * 0.3, w, h, darker(stone, 0.1), line=0.6)
        return
    if "fountain" in name:
        stone = lighter(z["rock"], 0.15)
        water = (150, 200, 230)
        if "bottom" in name:      # the wide basin
            c.poly([(w * 0.04, h * 0.35), (w * 0.96, h * 0.35), (w * 0.84, h), (w * 0.16, h)], stone)
            c.rect(0, h * 0.25, w, h * 0.42, lighter(stone, 0.1), radius=h * 0.08, line=0.7)
            c.rect(w * 0.06, h * 0.12, w * 0.94, h * 0.27, water, radius=h * 0.06, line=0.5)
            for k in range(3):
                x = w * (0.25 + 0.25 * k)
                c.line([(x, h * 0.5), (x + w * 0.04, h * 0.85)], darker(stone, 0.3), 0.6)
        else:                     # a small bowl on its stem, water springing from it
            c.rect(w * 0.4, h * 0.5, w * 0.6, h, stone, line=0.6)
            c.poly([(w * 0.05, h * 0.35), (w * 0.95, h * 0.35), (w * 0.7, h * 0.58), (w * 0.3, h * 0.58)], stone)
            for side in (-1, 1):
                pts = [(w * 0.5 + side * w * 0.4 * t, h * (0.3 - 0.25 * math.sin(math.pi * min(1.0, t * 1.2))))
                       for t in [k / 8 for k in range(9)]]
                c.line(pts, water, 1.2)
            c.rect(w * 0.47, 0, w * 0.53, h * 0.35, water, shade=0.2, outline=False, alpha=220)
        return
    if "sunbeam" in name:
        c.glow(w * 0.5, h * 0.5, w * 0.5, h * 0.5, z["light"], alpha=110)
        return
    if "swamp_decor" in name:
        # hanging moss and broad swamp leaves, filling their cell
        r = rng(zn, name)
        moss = mix(z["leaf"], (190, 210, 120), 0.55)
        c.rect(w * 0.02, h * 0.02, w * 0.98, h * 0.8, moss, radius=w * 0.3, shade=0.35)
        for k in range(5):
            x = w * (0.1 + 0.2 * k)
            c.poly([(x - w * 0.08, h * 0.5), (x + r.uniform(-2, 2), h * r.uniform(0.85, 1.0)), (x + w * 0.08, h * 0.5)],
                   mix(moss, z["accent"], 0.3), line=0.5)
        for k in range(3):
            c.circle(w * r.uniform(0.25, 0.75), h * r.uniform(0.2, 0.5), w * 0.14, lighter(moss, 0.2), line=0.5)
        return
    if "leaves" in name or "grass_" in name:
        plant(c, z, zn, "decor_bushes" + name, w, h)
        return
    if "space" in name:
        c.poly([(0, 0), (w, 0), (w, h * 0.4), (w * 0.6, h * 0.9), (w * 0.3, h * 0.5), (0, h * 0.7)], z["far"])
        return
    # boulders of any other kind
    boulder(c, z, zn, name, w, h)


# ------------------------------------------------------------------------------------------------
# obstacles

def hanging_cage(c, z, name, w, h):
    """A cage hung from a rope: open bars between a domed top and a floor plate, so the body the
    game hangs in it shows between them."""
    m = z["metal"]
    dark = darker(m, 0.45)
    top, bottom = h * 0.16, h * 0.9
    c.line([(w * 0.5, 0), (w * 0.5, top * 0.5)], dark, 0.9)
    c.ellipse(w * 0.4, top * 0.3, w * 0.6, top * 0.75, m, line=0.6)
    c.cut(ellipse=(w * 0.45, top * 0.42, w * 0.55, top * 0.63), rim=dark, line=0.5)
    bars = 5 if "01" in name else 4
    for k in range(bars):
        x = w * (0.12 + 0.76 * k / (bars - 1))
        c.rect(x - 0.7, top, x + 0.7, bottom, m, shade=0.2, line=0.5)
    # the domed top and the rims the bars hang between
    c.poly([(w * 0.08, top + 1.5), (w * 0.2, top * 0.75), (w * 0.8, top * 0.75), (w * 0.92, top + 1.5)],
           m, line=0.6)
    c.rect(w * 0.06, top, w * 0.94, top + 2.0, darker(m, 0.1), line=0.6)
    c.rect(w * 0.06, h * 0.52, w * 0.94, h * 0.52 + 1.2, darker(m, 0.1), line=0.5)
    c.rect(w * 0.04, bottom - 0.5, w * 0.96, bottom + 2.4, darker(m, 0.15), line=0.6)
    if "02" in name:        # a bent bar: this one has been forced
        c.line([(w * 0.5, h * 0.55), (w * 0.62, h * 0.7), (w * 0.56, bottom)], lighter(m, 0.15), 1.2)


def boulder(c, z, zn, name, w, h):
    """A weathered rock: a lumpy outline, its top catching the light in broad facets and its foot in
    shadow, cracks and chips, moss or grass on top in the green worlds, pebbles around its foot."""
    r = rng(zn, name)
    rock = z["rock"]
    pts = []
    n = 11
    for k in range(n):
        a = 2 * math.pi * k / n + math.pi
        rr = r.uniform(0.84, 1.0)
        pts.append((w / 2 + math.cos(a) * w * 0.47 * rr, h * 0.55 + math.sin(a) * h * 0.44 * rr))
    pts = [(x, min(y, h * 0.96)) for x, y in pts]
    c.poly(pts, rock, shade=0.45)
    # light facets on the upper half: each a wedge from the top edge towards the rock's middle
    cx, cy = w * 0.5, h * 0.58
    top = [p for p in pts if p[1] < h * 0.55]
    top.sort()
    for (x0, y0), (x1, y1) in zip(top, top[1:]):
        k = r.uniform(0.45, 0.6)
        c.poly([(x0, y0), (x1, y1), (x1 + (cx - x1) * k, y1 + (cy - y1) * k), (x0 + (cx - x0) * k, y0 + (cy - y0) * k)],
               lighter(rock, r.uniform(0.08, 0.22)), shade=0.25, outline=False)
    # the shadowed foot
    foot = [p for p in pts if p[1] > h * 0.7]
    if len(foot) >= 2:
        foot.sort()
        c.poly(foot + [(foot[-1][0] - w * 0.05, h * 0.74), (foot[0][0] + w * 0.05, h * 0.74)][::-1][::-1],
               darker(rock, 0.25), shade=0.2, outline=False, alpha=170)
    c.line(pts + [pts[0]], mix(rock, (18, 14, 20), 0.72), max(0.5, w * 0.012))
    for k in range(4):
        x, y = w * r.uniform(0.25, 0.7), h * r.uniform(0.35, 0.75)
        c.line([(x, y), (x + w * 0.06, y + h * 0.05), (x + w * 0.13, y + h * 0.04)], darker(rock, 0.45),
               max(0.5, w * 0.012))
    for k in range(5):
        x, y = w * r.uniform(0.2, 0.8), h * r.uniform(0.4, 0.8)
        c.dot(x, y, w * 0.012, darker(rock, 0.3))
    if zn in ("forest", "swamp"):
        moss = z["surface"]
        c.ellipse(w * 0.24, h * 0.14, w * 0.62, h * 0.26, moss, shade=0.3, line=0.6)
        for k in range(6):
            x = w * r.uniform(0.25, 0.6)
            c.line([(x, h * 0.2), (x + w * 0.01, h * 0.26 + r.uniform(0, h * 0.08))], darker(moss, 0.2),
                   max(0.5, w * 0.012))
    for k in range(3):
        x = w * r.uniform(0.1, 0.9)
        c.ellipse(x - w * 0.04, h * 0.9, x + w * 0.04, h * 0.98, darker(rock, 0.1), shade=0.3, line=0.5)


def planks(c, z, zn, name, w, h, col=None, vertical=False):
    col = col or z["wood"]
    n = max(2, int(round((w if vertical else h) / 9)))
    for k in range(n):
        if vertical:
            c.rect(w * k / n, 0, w * (k + 1) / n, h, mix(col, darker(col, 0.2), (k % 2) * 0.5), line=0.7)
        else:
            c.rect(0, h * k / n, w, h * (k + 1) / n, mix(col, darker(col, 0.2), (k % 2) * 0.5), line=0.7)
    for x in (w * 0.1, w * 0.9):
        for k in range(n):
            y = (h * (k + 0.5) / n) if not vertical else h * 0.5
            c.dot(x if not vertical else w * (k + 0.5) / n, y, 0.7, darker(col, 0.6))


def bridge(c, z, zn, name, w, h):
    if "stone" in name:
        stone = z["rock"]
        if "railing" in name:
            c.rect(0, 0, w, h * 0.3, stone, line=0.6)
            for k in range(3):
                c.rect(w * (0.1 + 0.3 * k), h * 0.3, w * (0.2 + 0.3 * k), h, stone, line=0.5)
            return
        c.rect(0, 0, w, h * 0.45, lighter(stone, 0.1), line=0.7)
        pts = [(0, h * 0.45), (w, h * 0.45), (w, h)]
        for k in range(9):
            a = math.pi * k / 8
            pts.append((w * 0.5 + math.cos(a) * w * 0.4, h - math.sin(a) * h * 0.4))
        pts.append((0, h))
        c.poly(pts, stone, line=0.7)
        return
    if "steel" in name:
        m = z["metal"]
        if "strut" in name:
            c.rect(w * 0.2, 0, w * 0.8, h, m, line=0.6)
            return
        if "railing" in name or "decor" in name:
            c.rect(0, h * 0.1, w, h * 0.25, m, line=0.5)
            for k in range(4):
                x = w * (0.05 + 0.3 * k)
                c.line([(x, h * 0.2), (x + w * 0.15, h)], m, 1.0)
            return
        c.rect(0, 0, w, h * 0.35, m, line=0.7)
        c.rect(0, h * 0.35, w, h, darker(m, 0.2), line=0.7)
        for k in range(6):
            x = w * k / 6
            c.line([(x, h * 0.35), (x + w / 12, h), (x + w / 6, h * 0.35)], lighter(m, 0.2), 0.8)
        if name.endswith("03.png"):
            # the torn end: the girder ends in a ragged edge, open to what lies behind
            torn = [(w * 0.8, 0), (w * 0.86, h * 0.22), (w * 0.82, h * 0.4), (w * 0.85, h * 0.6),
                    (w * 0.9, h * 0.8), (w * 0.88, h)]
            c.cut(torn + [(w + 1, h + 1), (w + 1, -1)])
            c.line(torn, darker(m, 0.55), 0.8)
        return
    if "vertebra" in name:
        bone = (226, 220, 198)
        c.ellipse(w * 0.05, h * 0.3, w * 0.95, h * 0.8, bone)
        c.poly([(w * 0.4, h * 0.3), (w * 0.5, 0), (w * 0.6, h * 0.3)], bone)
        return
    if "rib" in name:
        c.line([(w * 0.2, 0), (w * 0.7, h * 0.5), (w * 0.5, h)], (226, 220, 198), 2.0)
        return
    # wooden
    if "railing" in name or "decor" in name:
        wood = z["wood"]
        c.rect(0, h * 0.1, w, h * 0.28, wood, line=0.6)
        for x in (w * 0.1, w * 0.5, w * 0.9):
            c.rect(x - 1.5, h * 0.1, x + 1.5, h, darker(wood, 0.15), line=0.5)
        return
    if "column" in name:
        planks(c, z, zn, name, w, h, vertical=True)
        return
    planks(c, z, zn, name, w, h, vertical=True)


def house_piece(c, z, zn, name, w, h):
    wall = mix(z["rock"], (200, 180, 150), 0.4) if zn != "cave" else z["rock"]
    wood = z["wood"]
    if "truss" in name:
        c.rect(0, h * 0.3, w, h * 0.7, wood, line=0.7)
        if "broken" in name:
            c.poly([(w * 0.7, h * 0.3), (w, h * 0.1), (w * 0.9, h * 0.7)], wood)
        return
    if "window" in name or "part" in name:
        c.rect(0, 0, w, h, wall, line=0.7)
        c.rect(w * 0.2, h * 0.2, w * 0.8, h * 0.8, (40, 40, 56), shade=0.1, line=0.6)
        c.line([(w * 0.5, h * 0.2), (w * 0.5, h * 0.8)], wood, 1.0)
        c.line([(w * 0.2, h * 0.5), (w * 0.8, h * 0.5)], wood, 1.0)
        return
    if "door" in name or "dors" in name:
        c.rect(0, 0, w, h, wall, line=0.7)
        c.rect(w * 0.2, h * 0.45 if "dors" in name else h * 0.1, w * 0.8, h, wood, line=0.7)
        return
    # a wall section with timber frame
    c.rect(0, 0, w, h, wall, line=0.7)
    c.rect(0, 0, w * 0.12, h, wood, line=0.6)
    c.rect(w * 0.88, 0, w, h, wood, line=0.6)
    c.line([(w * 0.12, h * 0.5), (w * 0.88, h * 0.5)], wood, 1.5)
    if "breaked" in name or "corner" in name:
        # the wall's top corner has fallen away: the sky behind shows through the break
        torn = [(w * 0.5, 0), (w * 0.62, h * 0.06), (w * 0.7, h * 0.15), (w * 0.82, h * 0.18),
                (w * 0.9, h * 0.26), (w, h * 0.3)]
        c.cut(torn + [(w + 1, h * 0.3), (w + 1, -1), (w * 0.5, -1)])
        c.line(torn, darker(wall, 0.55), 0.8)
    if "wall_0" in name:
        c.rect(w * 0.3, h * 0.15, w * 0.7, h * 0.35, (40, 40, 56), line=0.6)


def carriage_piece(c, z, zn, name, w, h):
    wood = z["wood"]
    if "wheel" in name:
        c.circle(w / 2, h / 2, min(w, h) * 0.46, darker(wood, 0.2))
        r_in = min(w, h) * 0.36
        c.cut(ellipse=(w / 2 - r_in, h / 2 - r_in, w / 2 + r_in, h / 2 + r_in), rim=darker(wood, 0.6), line=0.8)
        for k in range(6):
            a = math.pi * k / 3
            c.line([(w / 2, h / 2), (w / 2 + math.cos(a) * w * 0.4, h / 2 + math.sin(a) * h * 0.4)], wood, 1.0)
        c.circle(w / 2, h / 2, min(w, h) * 0.1, z["metal"])
        return
    if "pole" in name:
        c.rect(0, h * 0.3, w, h * 0.7, wood, line=0.6)
        return
    if "mining" in name:
        m = z["metal"]
        c.poly([(0, h * 0.2), (w, h * 0.2), (w * 0.9, h * 0.8), (w * 0.1, h * 0.8)], darker(m, 0.1))
        c.rect(0, h * 0.15, w, h * 0.28, m, line=0.6)
        for x in (w * 0.3, w * 0.7):
            c.circle(x, h * 0.85, h * 0.13, (50, 50, 56))
        return
    c.rect(0, h * 0.15, w, h * 0.75, wood, line=0.7)
    c.rect(0, h * 0.1, w, h * 0.2, darker(wood, 0.2), line=0.6)
    c.rect(w * 0.15, h * 0.3, w * 0.85, h * 0.6, z["accent"], line=0.6)


def cage_piece(c, z, zn, name, w, h):
    m = z["metal"]
    if "decor" in name or "spider_net" in name:
        if "spider" in name:
            for k in range(4):
                a = math.pi * k / 4
                c.line([(w / 2 - math.cos(a) * w / 2, h / 2 - math.sin(a) * h / 2),
                        (w / 2 + math.cos(a) * w / 2, h / 2 + math.sin(a) * h / 2)], (230, 230, 236), 0.4)
            for rr in (0.15, 0.3, 0.45):
                pts = regular(w / 2, h / 2, w * rr, 8)
                c.line(pts + [pts[0]], (230, 230, 236), 0.35)
            return
        c.circle(w / 2, h / 2, w * 0.3, m)
        return
    if "up" in name or "corner" in name:
        c.rect(0, 0, w, h * 0.25, darker(m, 0.1), line=0.6)
    for k in range(3):
        x = w * (0.17 + 0.33 * k)
        c.rect(x - 1, 0, x + 1, h, m, line=0.4)
    if "corner" in name or "side" in name:
        c.rect(0, 0, w * 0.2, h, darker(m, 0.15), line=0.5)


def simple_obstacle(c, z, zn, name, w, h):
    n = name
    if n.startswith("stone_0") or "roling_stone" in n:
        boulder(c, z, zn, n, w, h)
    elif "stone_column" in n:
        c.rect(w * 0.1, 0, w * 0.9, h, z["rock"])
        for k in range(1, 4):
            c.line([(w * 0.1, h * k / 4), (w * 0.9, h * k / 4)], darker(z["rock"], 0.3), 0.7)
    elif "stone_roof" in n:
        c.rect(0, h * 0.1, w, h * 0.9, lighter(z["rock"], 0.05))
    elif "barrel" in n:
        c.rect(w * 0.08, h * 0.02, w * 0.92, h * 0.98, z["wood"], radius=w * 0.2)
        for y in (0.2, 0.5, 0.8):
            c.rect(w * 0.06, h * (y - 0.04), w * 0.94, h * (y + 0.04), z["metal"], line=0.6)
    elif "dragon_skull" in n:
        generic_background(c, z, zn, "decor_dragon_head", w, h)
    elif "obs_statue" in n:
        statue_piece(c, z, zn, "statue", w, h)
    elif "gallows" in n:
        wood = z["wood"]
        if "base" in n:
            c.rect(w * 0.3, 0, w * 0.7, h, wood)
            c.rect(0, h * 0.75, w, h, darker(wood, 0.15))
        elif "side" in n:
            c.rect(0, h * 0.3, w, h * 0.7, wood)
        elif "corner" in n:
            c.rect(w * 0.3, h * 0.3, w * 0.7, h, wood)
            c.rect(w * 0.3, h * 0.3, w, h * 0.7, wood)
            c.line([(w * 0.5, h * 0.95), (w * 0.95, h * 0.5)], darker(wood, 0.1), 2.0)
        else:
            c.rect(0, h * 0.3, w, h * 0.7, wood)
            if "end" in n:
                c.line([(w * 0.8, h * 0.7), (w * 0.8, h)], (180, 150, 100), 0.8)
    elif "decor_hook" in n:
        c.line([(w * 0.5, 0), (w * 0.5, h * 0.6), (w * 0.2, h * 0.85), (w * 0.5, h)], z["metal"], 1.2)
    elif "decor_noose" in n:
        rope = (220, 200, 160)
        c.rect(w * 0.42, 0, w * 0.58, h * 0.6, rope, line=0.5)
        c.ellipse(w * 0.15, h * 0.52, w * 0.85, h * 0.98, rope, line=0.6)
        c.cut(ellipse=(w * 0.3, h * 0.62, w * 0.7, h * 0.88), rim=darker(rope, 0.6), line=0.6)
    elif "decor_rope" in n:
        c.rect(w * 0.2, 0, w * 0.8, h, (180, 150, 100), line=0.5)
        for k in range(int(h / 4)):
            c.line([(w * 0.2, k * 4), (w * 0.8, k * 4 + 2)], (130, 100, 60), 0.4)
    elif "flowerpot" in n:
        c.poly([(0, h * 0.35), (w, h * 0.35), (w * 0.85, h), (w * 0.15, h)], z["accent"])
        for k in range(3):
            c.circle(w * (0.25 + 0.25 * k), h * 0.28, w * 0.15, z["leaf"], line=0.6)
    elif "totem" in n:
        c.rect(w * 0.15, 0, w * 0.85, h, z["wood"])
        c.poly([(w * 0.3, h * 0.25), (w * 0.45, h * 0.6), (w * 0.15, h * 0.6)], z["accent"], line=0.5)
        c.poly([(w * 0.7, h * 0.25), (w * 0.85, h * 0.6), (w * 0.55, h * 0.6)], z["accent"], line=0.5)
    elif "broken_tree" in n:
        wood = z["wood"]
        c.rect(0, h * 0.2, w, h * 0.9, wood)
        for k in range(3):
            c.line([(w * 0.05, h * (0.35 + 0.2 * k)), (w * 0.95, h * (0.37 + 0.2 * k))], darker(wood, 0.3), 0.6)
        if "start" in n or "end" in n:
            c.ellipse(w * 0.7 if "end" in n else 0, h * 0.2, w if "end" in n else w * 0.3, h * 0.9,
                      lighter(wood, 0.3))
    elif "bench" in n:
        c.rect(0, h * 0.4, w, h * 0.55, z["wood"])
        c.rect(w * 0.4, h * 0.55, w * 0.6, h, darker(z["wood"], 0.2))
        if "side" in n:
            c.rect(0, 0, w * 0.2, h, z["wood"])
    elif ("cage" in n and not n.startswith("decor_cage")) or "spider_net" in n:
        cage_piece(c, z, zn, n, w, h)
    elif "carriage" in n or "mining_truck" in n:
        carriage_piece(c, z, zn, n, w, h)
    elif "broken_house" in n:
        house_piece(c, z, zn, n, w, h)
    elif n.startswith("bridge"):
        bridge(c, z, zn, n, w, h)
    else:
        return False
    return True


# ------------------------------------------------------------------------------------------------
# traps and pickables

def blood_splash(c, name, w, h):
    r = rng(name)
    for _ in range(6):
        x, y = w * r.uniform(0.2, 0.8), h * r.uniform(0.2, 0.8)
        c.circle(x, y, min(w, h) * r.uniform(0.05, 0.12), (170, 16, 20), shade=0.2, line=0.5)


def trap(c, z, zn, name, w, h):
    n = name
    blood = "blood" in n.lower()
    metal = (176, 182, 192)
    if "circular_saw" in n:
        if "midle" in n:
            c.circle(w / 2, h / 2, w * 0.45, darker(metal, 0.2))
            c.circle(w / 2, h / 2, w * 0.15, (60, 60, 66))
            return True
        if blood:
            blood_splash(c, n, w, h)
            return True
        c.poly(star_points(w / 2, h / 2, w * 0.5, w * 0.41, 16), metal, shade=0.3)
        c.circle(w / 2, h / 2, w * 0.3, lighter(metal, 0.1), line=0.6)
        c.circle(w / 2, h / 2, w * 0.08, (70, 70, 80))
        return True
    if "machete" in n:
        # The handle at the top: the blades turn about a point near it (35 % across, 5 % down).
        if blood:
            c.poly([(w * 0.3, h * 0.7), (w * 0.8, h * 0.6), (w * 0.6, h * 0.3)], (170, 16, 20), line=0.5)
            return True
        c.poly([(w * 0.3, 0), (w * 0.3, h * 0.75), (w * 0.55, h), (w * 0.95, h * 0.85), (w * 0.75, h * 0.1)],
               metal)
        c.rect(w * 0.2, 0, w * 0.5, h * 0.15, (90, 60, 40), line=0.6)
        return True
    if n.startswith("ram"):
        if blood:
            blood_splash(c, n, w, h)
            return True
        c.rect(w * 0.05, h * 0.05, w * 0.95, h * 0.95, darker(metal, 0.25))
        c.rect(0, h * 0.85, w, h, metal)
        for k in range(4):
            c.poly([(w * (0.05 + 0.23 * k), h), (w * (0.16 + 0.23 * k), h * 1.0 - 0.01), (w * (0.11 + 0.23 * k),
                    h * 0.85)], lighter(metal, 0.2), line=0.5)
        for y in (0.3, 0.6):
            c.rect(w * 0.05, h * (y - 0.03), w * 0.95, h * (y + 0.03), (90, 70, 50), line=0.5)
        return True
    if n.startswith("log"):
        if blood:
            blood_splash(c, n, w, h)
            return True
        c.rect(0, h * 0.1, w, h * 0.9, z["wood"], radius=h * 0.4)
        c.ellipse(w - h * 0.8, h * 0.1, w, h * 0.9, lighter(z["wood"], 0.3))
        c.ellipse(w - h * 0.6, h * 0.3, w - h * 0.2, h * 0.7, darker(z["wood"], 0.1), line=0.5)
        for k in range(4):
            x = w * (0.15 + 0.18 * k)
            c.line([(x, h * 0.3), (x + w * 0.1, h * 0.35)], darker(z["wood"], 0.35), 0.6)
        return True
    if "roling_stone" in n:
        if blood:
            blood_splash(c, n, w, h)
            return True
        c.circle(w / 2, h / 2, w * 0.48, z["rock"])
        for k in range(4):
            a = math.pi * k / 2 + 0.4
            c.line([(w / 2 + math.cos(a) * w * 0.1, h / 2 + math.sin(a) * h * 0.1),
                    (w / 2 + math.cos(a) * w * 0.38, h / 2 + math.sin(a) * h * 0.38)], darker(z["rock"], 0.4), 1.0)
        return True
    if n.startswith("pike"):
        if blood:
            c.poly([(w * 0.25, h * 0.05), (w * 0.75, h * 0.05), (w * 0.6, h * 0.3), (w * 0.4, h * 0.3)],
                   (170, 16, 20), line=0.5)
            return True
        c.rect(w * 0.35, h * 0.2, w * 0.65, h, z["wood"], line=0.6)
        c.poly([(w * 0.5, 0), (w * 0.85, h * 0.22), (w * 0.15, h * 0.22)], metal)
        return True
    if "trap_trigger" in n:
        c.rect(0, h * 0.3, w, h, darker(z["rock"], 0.2), radius=h * 0.2)
        c.rect(w * 0.1, 0, w * 0.9, h * 0.5, z["accent"], radius=h * 0.2, line=0.6)
        return True
    return False




def pickable(c, z, zn, name, w, h):
    kind = re.match(r"colectible_([a-z]+)", name).group(1)
    col = PICK_COLOURS.get(kind, (200, 200, 200))
    if name.endswith("_light.png"):
        c.glow(w / 2, h / 2, w / 2, h / 2, lighter(col, 0.4), alpha=230, hardness=0.2)
        return
    badge(c, kind, col, w, h)


# ------------------------------------------------------------------------------------------------
# the trap and pickable figures

FIGURES = ("construction", "bear_trap", "pikes", "teleport", "ignis")


def draw_zone_figure_part(figure, skin, role, part, w, h, scale, sheet):
    z, zn = zone(sheet)
    c = Canvas(w, h, scale)
    blood = bool(skin) and "blood" in skin.lower()
    metal = (170, 176, 188)
    if figure == "construction":
        if "chain" in part:
            for k in range(int(h / 6)):
                c.ellipse(w * 0.15, k * 6, w * 0.85, k * 6 + 7, metal, alpha=255, line=0.8)
        elif part == "construction_start":
            c.rect(0, h * 0.2, w, h, darker(z["wood"], 0.1))
            c.circle(w / 2, h * 0.55, h * 0.25, metal)
        else:
            c.rect(w * 0.25, 0, w * 0.75, h, z["wood"])
            for k in range(3):
                c.line([(w * 0.25, h * (0.2 + 0.3 * k)), (w * 0.75, h * (0.3 + 0.3 * k))], darker(z["wood"], 0.3), 0.6)
    elif figure == "bear_trap":
        if "base" in part:
            c.rect(0, h * 0.2, w, h * 0.9, darker(metal, 0.3), radius=h * 0.3)
            c.circle(w / 2, h * 0.5, h * 0.3, metal)
        else:
            left = "left" in part
            pts = [(0 if left else w, h), (w if left else 0, h), (w * 0.8 if left else w * 0.2, h * 0.2)]
            c.poly(pts, metal)
            for k in range(4):
                x = w * (0.2 + 0.18 * k)
                c.poly([(x, h * 0.55), (x + w * 0.06, h * 0.05), (x + w * 0.12, h * 0.55)], lighter(metal, 0.2),
                       line=0.5)
        if blood:
            blood_splash(c, part, w, h)
    elif figure == "pikes":
        if "spikes" in part:
            n = 6
            for k in range(n):
                x = w * (k + 0.5) / n
                c.poly([(x - w / n * 0.4, h), (x, 0), (x + w / n * 0.4, h)], metal, line=0.7)
                if blood:
                    c.poly([(x - w / n * 0.18, h * 0.35), (x, 0.5), (x + w / n * 0.18, h * 0.35)], (170, 16, 20),
                           line=0.4)
        else:
            c.rect(0, 0, w, h, darker(z["rock"], 0.2))
            if blood:
                blood_splash(c, part, w, h)
    elif figure == "teleport":
        if "portal" in part:
            c.ellipse(0, 0, w, h, (120, 60, 200), shade=0.4)
            c.ellipse(w * 0.15, h * 0.1, w * 0.85, h * 0.9, (60, 20, 110), shade=0.3, line=0.6)
            c.glow(w / 2, h / 2, w * 0.3, h * 0.35, (200, 160, 255))
        else:
            c.glow(w / 2, h / 2, w / 2, h / 2, (190, 140, 255), alpha=220)
    elif figure == "ignis":
        if "glow" in part:
            c.glow(w / 2, h / 2, w / 2, h / 2, (140, 220, 255), alpha=200)
        else:
            gem(c, TIER_GEMS[0], w, h)
    else:
        return None
    return c.finish()


# ------------------------------------------------------------------------------------------------

def draw(sheet, name, frame, scale):
    """The picture of a zone-sheet frame, or None when no drawer knows it."""
    z, zn = zone(sheet)
    w, h = frame["size"]
    style = frame.get("style", "box")
    base = name.rsplit("/", 1)[-1]
    c = Canvas(w, h, scale)
    if re.match(r"[A-D]_\d\d_\d\d\.png$", base):
        terrain_piece(c, z, zn, base, w, h)
    elif re.match(r"(tile_grass|tile_hill|tile_turf|tile_\d)", base):
        surface_tile(c, z, zn, base, w, h)
    elif re.match(r"(tile_root|brick)_", base):
        underside_tile(c, z, zn, base, w, h)
    elif base.startswith("decor_") and re.match(r"decor_(sword|grass|bushes|reeds|fenwax|shrub|musroom)", base):
        plant(c, z, zn, base, w, h)
    elif base.startswith("colectible_"):
        pickable(c, z, zn, base, w, h)
    elif trap(c, z, zn, base, w, h):
        pass
    elif simple_obstacle(c, z, zn, base, w, h):
        pass
    elif base.startswith("paralax_forest"):
        far_forest(c, z, zn, base, w, h)
    elif base.startswith(("branch_", "root_0")):
        branch(c, z, zn, base, w, h)
    elif base.startswith("back_buildings"):
        city_building(c, z, zn, base, w, h)
    elif base.startswith("statue"):
        statue_piece(c, z, zn, base, w, h)
    elif base.startswith("tree_"):
        tree_piece(c, z, zn, base, w, h)
    elif base.startswith(("arc_", "foot_", "space_")):
        arch_piece(c, z, zn, base, w, h)
    elif base in ("sun.png", "sun_swamp.png"):
        col = z["light"] if base == "sun.png" else (230, 240, 200)
        c.glow(w / 2, h / 2, w / 2, h / 2, col, alpha=200, hardness=0.35)
        c.circle(w / 2, h / 2, w * 0.28, lighter(col, 0.2), shade=0.1, outline=False)
    elif base in ("light.png", "light_ball.png"):
        c.glow(w / 2, h / 2, w / 2, h / 2, z["light"], alpha=230)
        if "ball" in base:
            c.circle(w / 2, h / 2, w * 0.22, lighter(z["light"], 0.3), shade=0.3, outline=False)
    elif base == "overlay_collored.png":
        # laid over the whole scene (the forest adds it): clear but for a soft light in the middle,
        # in the world's own colour, so it lights the scene a little and never washes it out
        c.glow(w / 2, h / 2, w / 2, h / 2, darker(z["light"], 0.55), alpha=110)
    elif base == "fog.png" or base == "s_01_01.png":
        c.glow(w / 2, h / 2, w / 2, h / 2, (235, 240, 236), alpha=200)
    elif base == "ground.png":
        c.rect(0, 0, w, h, z["earth"], outline=False, shade=0.3)
        r = rng(zn, base)
        for k in range(12):
            c.ellipse(*(lambda x, y: (x, y, x + 6, y + 3))(w * r.random(), h * r.random()), darker(z["earth"], 0.2),
                      outline=False, shade=0)
        c.rect(0, 0, w, h * 0.18, z["surface"], outline=False)
    else:
        generic_background(c, z, zn, base, w, h)
    return c.finish()
