"""The story's pictures. Each scene of the "intro" figure is a place drawn as the level backgrounds
are, in depths that fade into the sky, with the people of the story over it: the game's own figures
posed from their animations. The first story is the fall of Quillmoor (the town at dusk, the dark
knight and the minotaur at its burning gate, the horde's drums in the streets, the hero on the wall
at dawn, his first fight in the storm); the others open the forest, the cave and the swamp, and the
last one is the town freed.

The story's sheets are loaded with 4 bits a channel, which turns a smooth sky into bands: the
places are dithered to those 16 levels here, so that their gradients stay smooth."""
import math

from PIL import Image, ImageMath

import posed
from motifs import GOLD
from paint import Canvas, darker, lighter, mix, rng

# the ground line of every place: where the people's feet are (88 points below the middle)
GROUND = 288.0


# ------------------------------------------------------------------------------------------------
# what the places share

def soft(c, cx, cy, rx, ry, col, alpha=255):
    """A glow that fades to nothing at its rim, in rings (no edge where its box ends)."""
    rings = 40
    for k in range(rings):
        f = 1 - k / rings
        c.ellipse(cx - rx * f, cy - ry * f, cx + rx * f, cy + ry * f, col, shade=0, outline=False,
                  alpha=max(1, int(alpha * 1.6 / rings)))


def sky(c, w, ground, stops):
    """A sky in many thin bands from the top to the horizon through the colours `stops`."""
    steps = 64
    for i in range(steps):
        t = i / (steps - 1)
        k = min(len(stops) - 2, int(t * (len(stops) - 1)))
        col = mix(stops[k], stops[k + 1], t * (len(stops) - 1) - k)
        c.rect(0, ground * i / steps, w, ground * (i + 1) / steps + 0.6, col, shade=0, outline=False)


def stars(c, r, n, w, bottom):
    for _ in range(n):
        c.dot(r.uniform(0, w), r.uniform(0, bottom), r.uniform(0.3, 0.8), (255, 250, 230), alpha=int(r.uniform(120, 240)))


def ridge(c, r, col, base, amp, w, h, jag=0.5, peaks=5):
    """A range of hills or mountains standing on `base`, to the bottom of the picture."""
    phase = r.uniform(0, 6.3)
    pts = [(0, h)]
    for i in range(97):
        x = w * i / 96
        hill = abs(math.sin(x / w * math.pi * peaks + phase)) ** (1 + jag * 2)
        pts.append((x, base - amp * hill - amp * 0.12 * math.sin(x * 0.21 + phase) * jag))
    pts.append((w, h))
    c.poly(pts, col, shade=0.18, outline=False)


def haze(c, y, w, col, alpha, depth=26):
    """Air between two depths: a soft band of the sky's colour over the foot of the farther one."""
    for k in range(8):
        c.rect(0, y - depth * (k + 1) / 8, w, y + 4, col, shade=0, outline=False, alpha=int(alpha / 8))


def houses(c, r, base, w, col, roof, window, lit, size=1.0, gap=(0, 6), towers=0.15):
    """A row of the town's houses side by side on `base`: gables, a tower now and then, windows
    lit in the proportion `lit`."""
    x = r.uniform(-20, 0)
    while x < w:
        bw = r.uniform(22, 40) * size
        bh = r.uniform(24, 46) * size
        tower = r.random() < towers
        if tower:
            bw, bh = bw * 0.55, bh * 1.7
        body = col if r.random() < 0.6 else lighter(col, 0.08)
        c.rect(x, base - bh, x + bw, base + 2, body, shade=0.25, line=0.5)
        if tower:
            c.poly([(x - 2, base - bh), (x + bw / 2, base - bh - bw * 1.1), (x + bw + 2, base - bh)], roof, shade=0.3,
                   line=0.5)
        else:
            c.poly([(x - 3, base - bh), (x + bw / 2, base - bh - bw * 0.45), (x + bw + 3, base - bh)], roof,
                   shade=0.3, line=0.5)
        rows = max(1, int(bh / (12 * size)))
        for row in range(rows):
            for col_k in range(max(1, int(bw / (11 * size)))):
                wx = x + 4 * size + col_k * 11 * size
                wy = base - bh + 5 * size + row * 12 * size
                if wx + 4 * size > x + bw - 2:
                    continue
                on = r.random() < lit
                c.rect(wx, wy, wx + 4 * size, wy + 6 * size, window if on else darker(body, 0.35), shade=0.2,
                       outline=False)
                if on:
                    soft(c, wx + 2 * size, wy + 3 * size, 6 * size, 6 * size, window, alpha=60)
        x += bw + r.uniform(*gap)


def town_wall(c, base, w, col, height=26):
    """The town's wall with its battlements along `base`."""
    c.rect(0, base - height, w, base + 2, col, shade=0.3, line=0.6)
    for x in range(0, int(w) + 12, 12):
        c.rect(x, base - height - 6, x + 7, base - height + 1, col, shade=0.2, line=0.5)
    for k in range(0, int(w), 24):
        c.line([(k, base - height * 0.5), (k + 22, base - height * 0.5)], darker(col, 0.2), 0.5)


def cobbles(c, r, top, w, h, col):
    """A cobbled street from `top` down."""
    c.rect(0, top, w, h, col, shade=0.4, outline=False)
    y, row = top + 2, 0
    while y < h:
        size = 4 + (y - top) * 0.06
        x = (row % 2) * size * 0.7 - size
        while x < w:
            c.ellipse(x, y, x + size * 1.3, y + size * 0.55, lighter(col, r.uniform(0.05, 0.2)), shade=0.3, line=0.4)
            x += size * 1.45
        y += size * 0.62
        row += 1


def grass(c, r, top, w, h, col, blades=120):
    c.poly([(0, top)] + [(w * i / 24, top - 3 * math.sin(i * 0.9)) for i in range(25)] + [(w, h), (0, h)], col,
           shade=0.35, outline=False)
    for _ in range(blades):
        x, y = r.uniform(0, w), r.uniform(top, h)
        c.line([(x, y), (x + r.uniform(-1.5, 1.5), y - r.uniform(3, 7))], lighter(col, 0.25), 0.7)


def flames(c, r, x, base, size, alpha=255):
    """A fire: a glow, tongues of flame from red to yellow, sparks."""
    soft(c, x, base - size * 0.6, size * 1.8, size * 1.4, (255, 120, 40), alpha=int(alpha * 0.55))
    for k, col in enumerate(((200, 40, 20), (250, 120, 30), (255, 200, 70))):
        s = size * (1 - 0.28 * k)
        for j in range(4):
            dx = (j - 1.5) * s * 0.32
            tip = base - s * r.uniform(0.9, 1.5)
            c.poly([(x + dx - s * 0.25, base), (x + dx + r.uniform(-3, 3), tip), (x + dx + s * 0.25, base)], col,
                   shade=0.15, outline=False, alpha=alpha)
    for _ in range(6):
        c.dot(x + r.uniform(-size, size), base - r.uniform(size, size * 2.4), 0.7, (255, 220, 120), alpha=200)


def smoke(c, r, x, base, height, col=(40, 30, 34), alpha=150):
    """A column of smoke leaning with the wind."""
    for k in range(14):
        t = k / 13
        rr = 6 + 16 * t
        c.circle(x + 40 * t * t + r.uniform(-3, 3), base - height * t, rr, col, shade=0.1, outline=False,
                 alpha=int(alpha * (1 - 0.6 * t)))


def pines(c, r, base, w, col, tall, n, spread=1.0):
    for _ in range(n):
        x = r.uniform(-10, w + 10)
        t = tall * r.uniform(0.7, 1.2)
        b = base + r.uniform(-4, 4) * spread
        c.rect(x - t * 0.03, b - t * 0.2, x + t * 0.03, b + 1, darker(col, 0.3), shade=0.1, outline=False)
        for k in range(3):
            y0 = b - t * (0.15 + 0.25 * k)
            half = t * (0.26 - 0.06 * k)
            c.poly([(x - half, y0), (x, y0 - t * 0.42), (x + half, y0)], lighter(col, 0.05 * k), shade=0.3,
                   outline=False)


def leafy(c, r, base, w, col, tall, n):
    """Broad forest trees: a trunk and a canopy of round leaf clumps, light from above."""
    for _ in range(n):
        x = r.uniform(-20, w + 20)
        t = tall * r.uniform(0.75, 1.25)
        trunk = darker(col, 0.5)
        c.poly([(x - t * 0.05, base + 1), (x - t * 0.03, base - t * 0.6), (x + t * 0.03, base - t * 0.6),
                (x + t * 0.05, base + 1)], trunk, shade=0.2, outline=False)
        for k in range(7):
            a = r.uniform(0, math.pi)
            rr = t * r.uniform(0.15, 0.24)
            c.circle(x + math.cos(a) * t * 0.22, base - t * 0.7 - math.sin(a) * t * 0.18, rr,
                     lighter(col, r.uniform(0, 0.15)), shade=0.35, outline=False)


def rays(c, w, x, top, spread, col, alpha=60, n=5):
    """Light falling in slanting shafts through a gap (the trees' canopy, a crack in a cave)."""
    for k in range(n):
        x0 = x + (k - n / 2) * spread
        c.poly([(x0, top), (x0 + spread * 0.4, top), (x0 + spread * 2.2 + 60, GROUND + 10), (x0 + 60, GROUND + 10)], col,
               shade=0, outline=False, alpha=alpha)


def castle(c, cx, base, col, s=1.0, lit=(255, 190, 80)):
    """Quillmoor's castle: a keep between two towers, windows lit."""
    c.rect(cx - 26 * s, base - 34 * s, cx + 26 * s, base + 2, col, shade=0.25, line=0.6)
    for tx, th, tw in ((-30, 56, 10), (30, 56, 10), (0, 78, 13)):
        x0, x1 = cx + (tx - tw) * s, cx + (tx + tw) * s
        c.rect(x0, base - th * s, x1, base + 2, col, shade=0.25, line=0.6)
        c.poly([(x0 - 2 * s, base - th * s), ((x0 + x1) / 2, base - (th + 18) * s), (x1 + 2 * s, base - th * s)],
               (150, 60, 56), shade=0.3, line=0.5)
        c.rect(cx + tx * s - 2 * s, base - (th - 12) * s, cx + tx * s + 2 * s, base - (th - 19) * s, lit, shade=0,
               outline=False)
    for x in range(-24, 26, 8):
        c.rect(cx + x * s, base - 40 * s, cx + (x + 4) * s, base - 33 * s, col, shade=0.2, line=0.4)
    c.rect(cx - 7 * s, base - 16 * s, cx + 7 * s, base + 2, darker(col, 0.5), radius=6 * s, shade=0.2, line=0.5)
    c.line([(cx, base - 78 * s - 18 * s), (cx, base - 112 * s)], (80, 60, 50), 0.8)
    c.poly([(cx, base - 112 * s), (cx + 14 * s, base - 107 * s), (cx, base - 102 * s)], (60, 90, 190), shade=0.2,
           line=0.4)


# ------------------------------------------------------------------------------------------------
# the places, one a scene

def town_at_dusk(c, w, h):
    """Quillmoor at dusk, at peace for one last evening: the castle over its roofs, lights coming
    on, the hills beyond where something large is coming."""
    r = rng("story town at dusk")
    sky(c, w, GROUND, [(30, 40, 90), (90, 70, 130), (230, 140, 110), (250, 196, 130)])
    stars(c, r, 60, w, GROUND * 0.3)
    soft(c, w * 0.72, GROUND * 0.62, 90, 60, (255, 220, 150), alpha=150)
    c.circle(w * 0.72, GROUND * 0.62, 18, (255, 226, 160), shade=0.2, outline=False)
    ridge(c, r, (120, 96, 140), GROUND * 0.7, 40, w, h, jag=0.8, peaks=3)
    haze(c, GROUND * 0.7, w, (230, 150, 120), 120)
    ridge(c, r, (88, 76, 112), GROUND * 0.8, 26, w, h, jag=0.3, peaks=4)
    haze(c, GROUND * 0.8, w, (200, 130, 120), 110)
    castle(c, w * 0.4, GROUND * 0.78, (92, 84, 110), s=1.1)
    houses(c, r, GROUND * 0.86, w, (96, 84, 104), (120, 66, 66), (255, 200, 110), 0.3, size=0.7)
    haze(c, GROUND * 0.86, w, (160, 110, 120), 90, depth=14)
    town_wall(c, GROUND * 0.92, w, (112, 100, 112))
    houses(c, r, GROUND - 4, w, (120, 100, 100), (150, 70, 60), (255, 210, 120), 0.45, size=1.0, towers=0.05)
    cobbles(c, r, GROUND - 4, w, h, (96, 86, 84))


def town_burning(c, w, h):
    """The night the town fell: the sky red with fire, smoke from the roofs, a dragon's shape in
    the smoke, the castle dark."""
    r = rng("story town burning")
    sky(c, w, GROUND, [(40, 12, 20), (110, 30, 30), (210, 80, 40), (250, 150, 60)])
    for k in range(6):
        smoke(c, r, r.uniform(0, w), GROUND * 0.85, r.uniform(140, 220), col=(50, 24, 26), alpha=140)
    # the dragon that came with them, wings spread in the smoke
    dx, dy = w * 0.6, GROUND * 0.46
    body = (34, 14, 18)
    c.poly([(dx - 40, dy + 4), (dx - 8, dy - 4), (dx + 10, dy - 2), (dx + 30, dy - 10), (dx + 36, dy - 6),
            (dx + 12, dy + 6), (dx - 10, dy + 8)], body, shade=0.1, outline=False)
    for side in (-1, 1):
        c.poly([(dx - 4, dy), (dx - 30 * side + 10, dy - 40), (dx - 50 * side + 6, dy - 30), (dx - 34 * side, dy - 12),
                (dx - 44 * side, dy - 6), (dx + 8, dy + 2)], body, shade=0.1, outline=False)
    soft(c, dx + 44, dy - 4, 16, 8, (255, 150, 50), alpha=200)
    ridge(c, r, (70, 24, 30), GROUND * 0.74, 30, w, h, jag=0.8, peaks=3)
    haze(c, GROUND * 0.74, w, (230, 90, 40), 130)
    castle(c, w * 0.4, GROUND * 0.78, (46, 30, 40), s=1.1, lit=(255, 90, 40))
    houses(c, r, GROUND * 0.86, w, (56, 36, 44), (80, 34, 34), (255, 120, 40), 0.5, size=0.7)
    for k in range(5):
        flames(c, r, r.uniform(20, w - 20), GROUND * 0.86 - r.uniform(20, 40), r.uniform(10, 18))
    haze(c, GROUND * 0.86, w, (230, 90, 40), 110, depth=16)
    # the town's gate broken open behind the pair who broke it
    town_wall(c, GROUND * 0.94, w, (70, 46, 50), height=34)
    gx = w * 0.62
    c.rect(gx - 34, GROUND * 0.94 - 60, gx + 34, GROUND * 0.94 + 2, (60, 40, 44), shade=0.3, line=0.6)
    c.rect(gx - 20, GROUND * 0.94 - 40, gx + 20, GROUND * 0.94 + 2, (24, 10, 12), radius=18, shade=0, line=0.6)
    flames(c, r, gx - 22, GROUND * 0.94, 14)
    flames(c, r, gx + 24, GROUND * 0.94, 12)
    cobbles(c, r, GROUND - 4, w, h, (70, 50, 50))
    for _ in range(40):
        c.dot(r.uniform(0, w), r.uniform(0, GROUND), 0.8, (255, 180, 90), alpha=int(r.uniform(100, 220)))


def town_streets(c, w, h):
    """The streets by night, the horde marching through them to its drums, torches on the walls."""
    r = rng("story town streets")
    sky(c, w, GROUND, [(14, 16, 36), (40, 34, 66), (90, 50, 60)])
    stars(c, r, 40, w, GROUND * 0.4)
    c.circle(w * 0.2, GROUND * 0.16, 14, (240, 236, 210), shade=0.1, outline=False)
    soft(c, w * 0.2, GROUND * 0.16, 40, 40, (200, 200, 230), alpha=70)
    houses(c, r, GROUND * 0.72, w, (40, 38, 60), (60, 40, 56), (255, 150, 60), 0.15, size=0.8, towers=0.3)
    haze(c, GROUND * 0.72, w, (70, 50, 70), 100, depth=18)
    houses(c, r, GROUND - 2, w, (66, 58, 74), (96, 50, 56), (255, 170, 70), 0.25, size=1.6, gap=(2, 4),
           towers=0.0)
    for k in range(5):
        x = w * (0.1 + 0.2 * k)
        y = GROUND - 60
        c.rect(x - 1.5, y, x + 1.5, y + 14, (70, 50, 40), shade=0.2, line=0.4)
        flames(c, r, x, y + 2, 5)
    cobbles(c, r, GROUND - 2, w, h, (64, 60, 66))
    # barrels the hero hides behind, at the left
    for x in (186, 208):
        c.rect(x - 10, GROUND - 22, x + 10, GROUND + 2, (120, 80, 46), radius=4, shade=0.4, line=0.6)
        for y in (GROUND - 17, GROUND - 5):
            c.line([(x - 10, y), (x + 10, y)], (70, 70, 80), 1.2)


def town_wall_at_dawn(c, w, h):
    """Dawn from the town's wall: below it the horde's camp with its fires and war drums, the
    road away across the plain to the forest."""
    r = rng("story wall at dawn")
    sky(c, w, GROUND, [(60, 80, 140), (170, 150, 170), (250, 190, 140), (255, 220, 170)])
    soft(c, w * 0.8, GROUND * 0.5, 100, 70, (255, 230, 170), alpha=180)
    c.circle(w * 0.8, GROUND * 0.5 + 12, 20, (255, 236, 180), shade=0.1, outline=False)
    ridge(c, r, (130, 130, 160), GROUND * 0.55, 30, w, h, jag=0.7, peaks=4)
    haze(c, GROUND * 0.55, w, (240, 200, 170), 120)
    pines(c, r, GROUND * 0.6, w, (70, 100, 90), 22, 60, spread=1.5)
    haze(c, GROUND * 0.6, w, (220, 190, 170), 100)
    # the plain below and the camp on it
    c.rect(0, GROUND * 0.6, w, GROUND, (120, 130, 90), shade=0.3, outline=False)
    c.poly([(w * 0.5, GROUND * 0.6), (w * 0.56, GROUND * 0.6), (w * 0.8, GROUND), (w * 0.6, GROUND)], (170, 150, 110),
           shade=0.3, outline=False)
    for k in range(9):
        x, y = r.uniform(w * 0.05, w * 0.95), r.uniform(GROUND * 0.66, GROUND * 0.8)
        s = 1.2 + (y - GROUND * 0.6) / GROUND * 5
        c.poly([(x - 9 * s, y), (x, y - 11 * s), (x + 9 * s, y)], (110, 60, 50), shade=0.35, line=0.4)
        c.line([(x, y - 11 * s), (x, y - 15 * s)], (60, 40, 30), 0.5)
        if k % 2 == 0:
            flames(c, r, x + 14 * s, y, 3 * s)
            smoke(c, r, x + 14 * s, y - 4 * s, 40 * s, col=(120, 110, 110), alpha=70)
        else:
            c.ellipse(x + 10 * s, y - 6 * s, x + 18 * s, y, (140, 96, 60), shade=0.3, line=0.4)
    # the wall-walk the hero stands on, and the wall's stones down to the bottom
    wall = (134, 124, 116)
    c.rect(0, GROUND, w, h, wall, shade=0.45, outline=False)
    for row in range(8):
        y = GROUND + 6 + row * 14
        off = (row % 2) * 14
        c.line([(0, y), (w, y)], darker(wall, 0.3), 0.6)
        for x in range(-off, int(w), 28):
            c.line([(x, y), (x, y + 14)], darker(wall, 0.3), 0.6)
    for x in range(0, int(w) + 30, 30):
        c.rect(x, GROUND - 14, x + 18, GROUND + 1, wall, shade=0.3, line=0.6)


def storm(c, w, h):
    """A storm over the broken street where the hero fights for the first time: rain, lightning,
    wind tearing at a banner."""
    r = rng("story storm")
    sky(c, w, GROUND, [(26, 30, 44), (56, 62, 80), (90, 96, 110)])
    for k in range(8):
        x, y = r.uniform(0, w), r.uniform(10, GROUND * 0.4)
        for dx, rr in ((-22, 14), (-6, 20), (14, 16), (30, 10)):
            c.ellipse(x + dx - rr * 1.6, y - rr * 0.7, x + dx + rr * 1.6, y + rr * 0.7, (44, 48, 62), shade=0.25,
                      outline=False, alpha=220)
    bolt = [(w * 0.7, 0), (w * 0.68, 40), (w * 0.72, 44), (w * 0.66, 100), (w * 0.7, 104), (w * 0.64, 170)]
    soft(c, w * 0.68, 90, 60, 90, (200, 210, 255), alpha=90)
    c.line(bolt, (230, 236, 255), 2.2)
    c.line(bolt, (255, 255, 255), 0.8)
    houses(c, r, GROUND * 0.8, w, (56, 60, 72), (70, 56, 60), (240, 190, 100), 0.12, size=0.9, towers=0.25)
    haze(c, GROUND * 0.8, w, (90, 96, 110), 120)
    # the broken houses of the street, a banner tearing in the wind
    for x0, x1, top in ((-10, 90, 150), (500, 650, 130)):
        c.poly([(x0, GROUND), (x0, top), (x0 + (x1 - x0) * 0.4, top - 20), (x0 + (x1 - x0) * 0.6, top + 14),
                (x1, top - 6), (x1, GROUND)], (86, 80, 84), shade=0.35, line=0.7)
        for k in range(3):
            wx = x0 + 16 + k * 26
            c.rect(wx, top + 30, wx + 10, top + 48, (30, 28, 34), shade=0, line=0.5)
    c.line([(520, 130), (520, 70)], (70, 56, 40), 1.4)
    c.poly([(520, 72), (566, 64), (556, 78), (574, 86), (520, 92)], (170, 40, 40), shade=0.3, line=0.5)
    cobbles(c, r, GROUND - 2, w, h, (70, 72, 80))
    for k in range(8):
        x, y = r.uniform(0, w), GROUND + r.uniform(14, 100)
        c.ellipse(x - 20, y - 2, x + 20, y + 2, (130, 140, 160), shade=0, outline=False, alpha=90)
    for _ in range(260):
        x, y = r.uniform(-40, w), r.uniform(0, h)
        c.line([(x, y), (x + 6, y + 16)], (180, 190, 214), 0.5, alpha=110)


def forest_edge(c, w, h):
    """Into the forest: old trees in depths fading into a green haze, light falling through the
    leaves, the road running in under them."""
    r = rng("story forest edge")
    sky(c, w, GROUND, [(120, 170, 150), (170, 200, 160), (210, 220, 170)])
    rays(c, w, w * 0.55, 0, 30, (255, 250, 210), alpha=40, n=6)
    for col, base, tall, n, hz in (((140, 176, 140), GROUND * 0.72, 120, 16, (190, 214, 170)),
                                   ((104, 146, 104), GROUND * 0.82, 150, 12, (170, 200, 150)),
                                   ((66, 104, 66), GROUND * 0.94, 190, 8, (140, 170, 120))):
        leafy(c, r, base, w, col, tall, n)
        haze(c, base, w, hz, 110, depth=30)
    grass(c, r, GROUND - 6, w, h, (70, 110, 56))
    c.poly([(w * 0.0, h), (w * 0.3, h), (w * 0.62, GROUND - 4), (w * 0.54, GROUND - 4)], (150, 120, 80), shade=0.35,
           outline=False)
    # the great trunks in front, at the sides
    for x, s in ((30, 1.0), (610, 1.2)):
        c.poly([(x - 26 * s, h), (x - 14 * s, GROUND - 60), (x - 16 * s, 0), (x + 16 * s, 0), (x + 12 * s, GROUND - 60),
                (x + 30 * s, h)], (70, 50, 36), shade=0.4, line=0.8)
        for k in range(6):
            y = 40 + k * 45
            c.line([(x - 8 * s, y), (x - 2 * s, y + 20), (x - 6 * s, y + 34)], (50, 34, 24), 0.8)
    for k in range(14):
        c.circle(r.uniform(0, w), r.uniform(-10, 30), r.uniform(20, 40), (50, 90, 50), shade=0.3, outline=False)
    rays(c, w, w * 0.4, 20, 26, (255, 250, 220), alpha=30, n=4)


def cave_hall(c, w, h):
    """The yeti's cave: an icy hall under the mountain, stalactites, crystals glowing blue and
    violet, a hole in the roof the daylight falls through."""
    r = rng("story cave hall")
    c.rect(0, 0, w, h, (26, 30, 48), shade=0.3, outline=False)
    soft(c, w * 0.5, 0, 120, 80, (180, 220, 255), alpha=120)
    rays(c, w, w * 0.42, 0, 20, (210, 230, 255), alpha=34, n=4)
    for col, base, amp, hz in (((64, 76, 110), GROUND * 0.7, 70, (90, 110, 150)),
                               ((48, 58, 88), GROUND * 0.84, 50, (70, 86, 120))):
        ridge(c, r, col, base, amp, w, h, jag=0.9, peaks=5)
        haze(c, base, w, hz, 100, depth=24)
    # the roof and its icicles, near and dark
    roof = (20, 22, 36)
    c.poly([(0, 0), (w, 0), (w, 40)] + [(w - w * i / 30, 30 + 14 * math.sin(i * 1.7)) for i in range(31)], roof,
           shade=0.2, outline=False)
    for _ in range(26):
        x, length = r.uniform(0, w), r.uniform(14, 60)
        c.poly([(x - 5, 30), (x, 30 + length), (x + 5, 30)], (150, 180, 220) if r.random() < 0.5 else (70, 80, 110),
               shade=0.4, line=0.4)
    # crystals in the walls
    for _ in range(14):
        x, y = r.uniform(0, w), r.uniform(GROUND * 0.5, GROUND - 10)
        col = (120, 200, 255) if r.random() < 0.6 else (190, 140, 255)
        soft(c, x, y, 14, 14, col, alpha=110)
        for k in range(3):
            a = -math.pi / 2 + (k - 1) * 0.5
            c.poly([(x - 2, y), (x + math.cos(a) * 12, y + math.sin(a) * 12), (x + 2, y)], col, shade=0.3, line=0.4)
    # the floor: ice over stone, frost at its edge
    c.rect(0, GROUND - 4, w, h, (90, 110, 140), shade=0.5, outline=False)
    c.line([(0, GROUND - 4), (w, GROUND - 4)], (210, 230, 250), 1.4)
    for _ in range(30):
        x, y = r.uniform(0, w), r.uniform(GROUND + 4, h)
        c.ellipse(x - 14, y - 1.5, x + 14, y + 1.5, (160, 190, 220), shade=0, outline=False, alpha=90)
    for x in (20, 600):
        c.poly([(x - 30, h), (x - 10, GROUND - 90), (x + 6, GROUND - 130), (x + 20, GROUND - 70), (x + 34, h)], roof,
               shade=0.3, line=0.6)


# where the zombie wades (the middle of the rings it stirs) and the water's face there
SWAMP_WADER = 440
SWAMP_SURFACE = GROUND - 8


def swamp_bog(c, w, h):
    """The swamp at night: a green moon over still water, dead trees, a wasps' hive hanging from
    one, mist where the dead rise from the bog."""
    r = rng("story swamp bog")
    sky(c, w, GROUND, [(16, 24, 30), (40, 60, 60), (90, 120, 96)])
    stars(c, r, 50, w, GROUND * 0.4)
    soft(c, w * 0.66, GROUND * 0.26, 50, 50, (200, 240, 180), alpha=110)
    c.circle(w * 0.66, GROUND * 0.26, 20, (220, 240, 200), shade=0.15, outline=False)
    for col, base, hz in (((50, 70, 60), GROUND * 0.72, (90, 120, 96)), ((36, 52, 44), GROUND * 0.84, (70, 100, 80))):
        ridge(c, r, col, base, 18, w, h, jag=0.2, peaks=6)
        haze(c, base, w, hz, 120, depth=24)
    # dead trees, one with the hive
    for x, tall in ((120, 180), (470, 220), (560, 150)):
        bark = (34, 40, 34)
        c.poly([(x - 8, GROUND), (x - 3, GROUND - tall), (x + 3, GROUND - tall), (x + 8, GROUND)], bark, shade=0.2,
               outline=False)
        for k in range(4):
            y = GROUND - tall * (0.4 + 0.15 * k)
            side = 1 if k % 2 else -1
            c.line([(x, y), (x + side * 30, y - 18), (x + side * 40, y - 14)], bark, 2.0 - 0.3 * k)
    hx, hy = 470 - 36, GROUND - 220 * 0.55 + 8
    c.line([(hx, hy - 18), (hx, hy - 8)], (40, 36, 30), 0.8)
    c.ellipse(hx - 12, hy - 10, hx + 12, hy + 22, (160, 130, 70), shade=0.4, line=0.6)
    for k in range(4):
        c.line([(hx - 11, hy - 4 + k * 7), (hx + 11, hy - 4 + k * 7)], (110, 86, 46), 0.6)
    c.ellipse(hx - 3, hy + 12, hx + 3, hy + 17, (30, 24, 16), shade=0, outline=False)
    for _ in range(7):
        wx, wy = hx + r.uniform(-40, 40), hy + r.uniform(-30, 30)
        c.ellipse(wx - 2.5, wy - 1.5, wx + 2.5, wy + 1.5, (230, 200, 60), shade=0.2, line=0.3)
        c.ellipse(wx - 2, wy - 4, wx + 1, wy - 1, (220, 230, 240), shade=0, outline=False, alpha=160)
    # the water and the bank the hero stands on
    c.rect(0, GROUND - 8, w, h, (30, 50, 46), shade=0.4, outline=False)
    c.line([(w * 0.6, GROUND + 10), (w * 0.72, GROUND + 10)], (190, 230, 180), 0.8)
    for _ in range(20):
        x, y = r.uniform(0, w), r.uniform(GROUND, h)
        c.ellipse(x - 18, y - 1.2, x + 18, y + 1.2, (70, 100, 86), shade=0, outline=False, alpha=140)
    # the rings round the zombie's knees: their far halves behind him, the near ones in front
    for rx, ry, alpha in ((20, 2.4, 170), (32, 3.6, 110), (46, 5.0, 60)):
        c.ellipse(SWAMP_WADER - rx, SWAMP_SURFACE + 1 - ry, SWAMP_WADER + rx, SWAMP_SURFACE + 1 + ry, (190, 230, 180),
                  shade=0, outline=False, alpha=alpha)
        c.ellipse(SWAMP_WADER - rx + 1.4, SWAMP_SURFACE + 1 - ry + 0.9, SWAMP_WADER + rx - 1.4,
                  SWAMP_SURFACE + 1 + ry - 0.9, (30, 50, 46), shade=0, outline=False, alpha=alpha)
    c.poly([(0, GROUND - 4), (260, GROUND - 2), (300, GROUND + 20), (280, h), (0, h)], (54, 64, 40), shade=0.4,
           line=0.6)
    for _ in range(40):
        x = r.uniform(0, 280)
        c.line([(x, GROUND), (x + r.uniform(-3, 3), GROUND - r.uniform(8, 22))], (90, 110, 60), 0.8)
    for k in range(5):
        y = GROUND - 20 + k * 14
        c.rect(-20, y, w + 20, y + 12, (170, 200, 170), radius=6, shade=0, outline=False, alpha=26)


def town_freed(c, w, h):
    """Quillmoor freed: sunrise over the town, banners on the castle, the road home."""
    r = rng("story town freed")
    sky(c, w, GROUND, [(90, 140, 210), (190, 200, 220), (255, 220, 160), (255, 236, 190)])
    soft(c, w * 0.5, GROUND * 0.66, 170, 110, (255, 240, 190), alpha=200)
    for k in range(14):
        a = math.pi + math.pi * k / 13
        c.poly([(w * 0.5, GROUND * 0.7), (w * 0.5 + math.cos(a - 0.04) * 400, GROUND * 0.7 + math.sin(a - 0.04) * 400),
                (w * 0.5 + math.cos(a + 0.04) * 400, GROUND * 0.7 + math.sin(a + 0.04) * 400)], (255, 246, 210),
               shade=0, outline=False, alpha=40)
    c.circle(w * 0.5, GROUND * 0.7, 26, (255, 240, 180), shade=0.1, outline=False)
    ridge(c, r, (150, 160, 190), GROUND * 0.72, 30, w, h, jag=0.6, peaks=3)
    haze(c, GROUND * 0.72, w, (250, 220, 180), 120)
    castle(c, w * 0.3, GROUND * 0.8, (170, 160, 170), s=1.0)
    houses(c, r, GROUND * 0.86, w, (190, 170, 150), (170, 80, 64), (255, 230, 160), 0.2, size=0.7)
    haze(c, GROUND * 0.86, w, (250, 220, 180), 80, depth=14)
    grass(c, r, GROUND * 0.87, w, h, (96, 150, 70))
    c.poly([(w * 0.4, h), (w * 0.62, h), (w * 0.54, GROUND * 0.87), (w * 0.5, GROUND * 0.87)], (190, 160, 110), shade=0.3,
           outline=False)
    for x in (70, 570):
        c.line([(x, GROUND), (x, GROUND - 90)], (90, 70, 50), 1.6)
        c.poly([(x, GROUND - 90), (x + 30, GROUND - 84), (x + 26, GROUND - 72), (x + 30, GROUND - 60), (x, GROUND - 64)],
               (60, 90, 190), shade=0.3, line=0.5)
        c.circle(x + 14, GROUND - 76, 4, GOLD, shade=0.2, line=0.4)
    for _ in range(24):
        x, y = r.uniform(0, w), r.uniform(GROUND * 0.2, GROUND * 0.9)
        c.rect(x, y, x + 3, y + 2, ((220, 60, 60), (60, 110, 220), (250, 210, 70))[int(r.random() * 3)], shade=0,
               outline=False)


# Pieces of a place drawn again in front of its people: {part: (place, the piece's box in the
# place's points)}. The zombie rises out of the bog and stands in it to its knees: the water in
# front of him is the swamp's own, cut from its picture.
INLAYS = {
    "intro_swamp_shallows": ("intro_swamp_bog", (380, SWAMP_SURFACE, 500, 400)),
}


PLACES = {
    "intro_town_dusk": town_at_dusk,
    "intro_town_burning": town_burning,
    "intro_town_streets": town_streets,
    "intro_town_wall": town_wall_at_dawn,
    "intro_town_storm": storm,
    "intro_forest_edge": forest_edge,
    "intro_cave_hall": cave_hall,
    "intro_swamp_bog": swamp_bog,
    "intro_end_town": town_freed,
}


# ------------------------------------------------------------------------------------------------
# the people: the game's figures, each in one pose of its own animations

# part -> (figure, animation, moment of it, look). No glow behind them: the story's sheets keep 4
# bits of alpha, which would cut a soft glow into rings.
PEOPLE = {
    "intro_hero": ("hero", "walking_battle_idle", 0.3, None),
    "intro_hero_run": ("hero", "running_move", 0.25, None),
    "intro_hero_strike": ("hero", "walking_attack", 0.45, None),
    "intro_villain": ("darknight", "darknight_battle_idle", 0.3, None),
    "intro_minotaur": ("ogre", "ogre_battle_idle", 0.3, "Minotaur"),
    "intro_orc": ("orc", "orc_walk", 0.2, None),
    "intro_goblin": ("goblin", "goblin_battle_walk", 0.6, None),
    "intro_skeleton": ("orc", "orc_battle_hitt", 0.5, "Skeleton"),
    "intro_forest_orc": ("orc", "orc_battle_idle", 0.3, None),
    "intro_cave_yeti": ("ogre", "yeti_battle_idle", 0.3, "Yeti"),
    "intro_swamp_zombie": ("orc", "zombie_battle_idle", 0.3, "Zombie"),
}


# people the scene topples: a shadow drawn under their feet would turn with them
FALLING = {"intro_skeleton"}


def person(c, part, w, h):
    figure, anim, t, look = PEOPLE[part]
    if part not in FALLING:
        c.ellipse(w * 0.2, h * 0.95, w * 0.8, h, (0, 0, 0), shade=0, outline=False, alpha=90)
    posed.place(c, figure, anim, t, w / 2, h * 0.98, h * 0.92, skin=look)


def crown(c, w, h):
    """The crown won back: gold with a band of jewels, shining."""
    pts = [(w * 0.06, h * 0.92), (w * 0.04, h * 0.3), (w * 0.26, h * 0.55), (w * 0.5, h * 0.08), (w * 0.74, h * 0.55),
           (w * 0.96, h * 0.3), (w * 0.94, h * 0.92)]
    c.poly(pts, GOLD, shade=0.45)
    c.rect(w * 0.05, h * 0.72, w * 0.95, h * 0.92, darker(GOLD, 0.12), radius=h * 0.04, shade=0.35, line=0.7)
    for x, col in ((0.22, (200, 40, 50)), (0.5, (60, 110, 220)), (0.78, (40, 170, 90))):
        c.ellipse(w * x - 4, h * 0.75, w * x + 4, h * 0.89, col, shade=0.35, line=0.5)
        c.dot(w * x - 1.2, h * 0.79, 1.0, (255, 255, 255))
    for x, y in ((0.04, 0.3), (0.5, 0.08), (0.96, 0.3)):
        c.circle(w * x, h * y, 3, lighter(GOLD, 0.3), shade=0.3, line=0.5)
    c.line([(w * 0.3, h * 0.66), (w * 0.44, h * 0.36)], (255, 246, 200), 1.0)


# ------------------------------------------------------------------------------------------------

BAYER = (0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5)


def dithered(img):
    """The picture in 16 levels a channel, ordered-dithered, as a 4-bit texture keeps it: each
    value is a whole level (17 apart) that the texture's 4 bits hold exactly."""
    tile = Image.new("L", (4, 4))
    tile.putdata([b * 16 + 8 for b in BAYER])
    threshold = Image.new("L", img.size)
    row = Image.new("L", (img.size[0] + 4, 4))
    for x in range(0, row.size[0], 4):
        row.paste(tile, (x, 0))
    for y in range(0, img.size[1], 4):
        threshold.paste(row, (0, y))
    t = threshold.convert("I")
    bands = [ImageMath.eval("convert(((a * 15 + b) / 255) * 17, 'L')", a=ch.convert("I"), b=t)
             for ch in img.split()[:3]]
    return Image.merge("RGBA", bands + [img.getchannel("A")])


def intro_part(part, w, h, scale):
    """The picture of one part of the story's figure ("intro_town_dusk", "intro_hero_run"...)."""
    if part in INLAYS:
        place, (x0, y0, x1, y1) = INLAYS[part]
        whole = Canvas(640, 400, scale)
        PLACES[place](whole, 640, 400)
        img = dithered(whole.finish())
        k = img.size[0] / 640.0
        box = (int(round(x0 * k)), int(round(y0 * k)), int(round(x1 * k)), int(round(y1 * k)))
        return img.crop(box).resize(Canvas(w, h, scale).out, Image.NEAREST)
    c = Canvas(w, h, scale)
    if part.endswith("_under") and part[:-len("_under")] in INLAYS:
        c.rect(0, 0, w, h, (0, 0, 0), shade=0, outline=False)
        return c.finish()
    if part in PLACES:
        PLACES[part](c, w, h)
        return dithered(c.finish())
    if part in PEOPLE:
        person(c, part, w, h)
    elif part.endswith("_crown"):
        crown(c, w, h)
    else:
        return None
    return c.finish()
