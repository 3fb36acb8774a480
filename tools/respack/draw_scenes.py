"""The main menu's two cards, laid over moving backdrops: the survival card is a frame with the
hero running in it (the menu's red stripes run behind him), the adventure card's front a frame with
the hero on a ledge, a wide castle scene drifting behind."""
import math

import posed
from motifs import FRAME, GOLD
from paint import darker, lighter, mix, rng

BLACK = (0, 0, 0)


def card_frame(c, w, h, radius=9.0):
    """A wooden frame with a gold inner line, open inside."""
    rim = 5.0
    outer = [(x, y) for x, y in rounded(0.4, 0.4, w - 0.4, h - 0.4, radius)]
    inner = [(x, y) for x, y in rounded(rim, rim, w - rim, h - rim, radius - rim * 0.6)][::-1]
    # the frame is a ring: the outer outline and the inner one walked back
    c.poly(outer + [outer[0]] + [inner[-1]] + inner, FRAME, shade=0.35, outline=False)
    c.line(outer + [outer[0]], darker(FRAME, 0.5), 0.9)
    c.line(inner + [inner[0]], GOLD, 0.9)


def rounded(x0, y0, x1, y1, r, steps=6):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def corners_black(c, w, h, radius):
    """Paint what lies outside the rounded frame black, the menu's own colour: the card is clipped
    square, so whatever lies under it would show past a transparent corner."""
    for (cx, cy, a0) in ((radius, radius, 180), (w - radius, radius, 270), (w - radius, h - radius, 0),
                         (radius, h - radius, 90)):
        ex, ey = (0 if cx < w / 2 else w), (0 if cy < h / 2 else h)
        pts = [(ex, ey)]
        for i in range(9):
            a = math.radians(a0 + 90 * i / 8)
            pts.append((cx + math.cos(a) * radius, cy + math.sin(a) * radius))
        c.poly(pts, BLACK, shade=0, outline=False)


def survival_card(c, w, h):
    corners_black(c, w, h, 9.0)
    card_frame(c, w, h)
    # the ground he runs on, dark against the red stripes, with dust kicked up behind him
    c.poly([(5, h * 0.8), (w - 5, h * 0.78), (w - 5, h - 5), (5, h - 5)], (40, 20, 16), shade=0.3, outline=False,
           alpha=230)
    c.line([(5, h * 0.8), (w - 5, h * 0.78)], (120, 60, 40), 1.2)
    r = rng("survival card")
    for k in range(7):
        x = w * 0.18 + k * 5 + r.uniform(-2, 2)
        c.circle(x, h * 0.78 - r.uniform(1, 6), 2 + k * 0.5, (200, 170, 140), shade=0.2, outline=False,
                 alpha=160 - k * 18)
    for k in range(4):
        y = h * (0.38 + 0.09 * k)
        c.line([(w * 0.08, y), (w * 0.3, y)], (255, 230, 200), 0.8, alpha=150)
    posed.place(c, "hero", "running_move", 0.25, w * 0.56, h * 0.8, h * 0.62)


def adventure_front(c, w, h):
    """The adventure card's front: the frame and, below, the hero on a grassy ledge looking out at the
    castle scene that drifts behind (the sky is left open for it)."""
    corners_black(c, w, h, 9.0)
    card_frame(c, w, h)
    rock = (104, 96, 88)
    ledge = [(5, h * 0.74), (w * 0.28, h * 0.72), (w * 0.55, h * 0.78), (w * 0.62, h * 0.86), (w * 0.6, h - 5),
             (5, h - 5)]
    c.poly(ledge, rock, shade=0.45)
    c.poly([(5, h * 0.74), (w * 0.28, h * 0.72), (w * 0.55, h * 0.78), (w * 0.5, h * 0.81), (w * 0.2, h * 0.77),
            (5, h * 0.79)], (76, 140, 60), shade=0.3)
    for k in range(6):
        x = 10 + k * 9
        c.line([(x, h * 0.76), (x + 1.5, h * 0.71)], (110, 180, 80), 0.8)
    posed.place(c, "hero", "walking_battle_idle", 0.4, w * 0.3, h * 0.75, h * 0.55)


def adventure_back(c, w, h):
    """The scene behind the adventure card: sky, far hills, the castle on its hill, a road to it."""
    sky_top, sky_low = (110, 160, 220), (224, 206, 170)
    c.rect(0, 0, w, h, sky_top, shade=0, outline=False)
    steps = 24
    for i in range(steps):
        c.rect(0, h * i / steps, w, h * (i + 1) / steps + 0.5, mix(sky_top, sky_low, i / steps), shade=0,
               outline=False)
    c.circle(w * 0.78, h * 0.22, 9, (255, 236, 170), shade=0.1, outline=False)
    r = rng("adventure back")
    for k in range(5):
        x, y = r.uniform(w * 0.1, w * 0.4), r.uniform(h * 0.22, h * 0.4)
        for dx, rr in ((-9, 6), (0, 9), (10, 6)):
            c.circle(x + dx, y, rr, (250, 250, 255), shade=0.1, outline=False, alpha=200)
    hills = [((150, 170, 190), 0.56, 14, 0.04), ((110, 150, 110), 0.68, 10, 0.07), ((80, 130, 70), 0.82, 8, 0.11)]

    def hill(col, base, amp, freq):
        pts = [(0, h)]
        for i in range(41):
            x = w * i / 40
            pts.append((x, h * base - amp * math.sin(x * freq + base * 10) - amp * 0.5 * math.sin(x * freq * 2.3)))
        pts.append((w, h))
        c.poly(pts, col, shade=0.25, outline=False)
    hill(*hills[0])
    hill(*hills[1])
    # the castle's own hill
    mound = [(w * 0.5 + math.cos(math.radians(a)) * 75, h * 0.62 + math.sin(math.radians(a)) * -22)
             for a in range(0, 181, 10)]
    c.poly(mound + [(w * 0.5 - 75, h * 0.75), (w * 0.5 + 75, h * 0.75)], (100, 146, 96), shade=0.25,
           outline=False)
    # the castle on the middle hill, right of centre
    cx, base = w * 0.5, h * 0.52
    stone, roof = (190, 180, 170), (170, 60, 50)
    c.rect(cx - 28, base - 26, cx + 28, base + 4, stone, shade=0.35, line=0.7)
    for k in range(7):
        c.rect(cx - 28 + k * 8.5, base - 30, cx - 24 + k * 8.5, base - 26, stone, shade=0.2, line=0.5)
    for tx, th in ((-30, 44), (30, 44), (0, 58)):
        c.rect(cx + tx - 7, base - th, cx + tx + 7, base + 4, lighter(stone, 0.08), shade=0.35, line=0.7)
        c.poly([(cx + tx - 9, base - th), (cx + tx, base - th - 16), (cx + tx + 9, base - th)], roof, shade=0.3,
               line=0.6)
        c.rect(cx + tx - 1.5, base - th + 8, cx + tx + 1.5, base - th + 14, (40, 34, 40), shade=0, outline=False)
        c.line([(cx + tx, base - th - 16), (cx + tx, base - th - 24)], (80, 60, 40), 0.6)
        c.poly([(cx + tx, base - th - 24), (cx + tx + 6, base - th - 22), (cx + tx, base - th - 20)], GOLD,
               shade=0, line=0.4)
    c.rect(cx - 6, base - 10, cx + 6, base + 4, (80, 56, 36), radius=5, shade=0.2, line=0.6)
    hill(*hills[2])
    # a road winding down from the gate
    road = [(cx, base + 4), (cx - 10, h * 0.64), (cx + 12, h * 0.74), (cx - 20, h * 0.88), (cx - 60, h)]
    c.line(road, (150, 120, 80), 7)
    c.line(road, (200, 170, 120), 4)
    # trees on the near hill
    for k in range(9):
        x = r.uniform(0, w)
        y = h * 0.78 + r.uniform(-4, 10)
        c.rect(x - 1, y, x + 1, y + 6, (96, 64, 40), shade=0.2, outline=False)
        c.circle(x, y - 2, 5, (50, 110, 50), shade=0.3, line=0.5)


def menu_card(c, name, w, h):
    base = name.rsplit("/", 1)[-1]
    if base == "overlay.png":
        # the pressed card: a light wash inside the frame, nothing outside its corners
        inner = rounded(5, 5, w - 5, h - 5, 6)
        c.poly(inner, (255, 255, 255), shade=0.4, outline=False, alpha=90)
    elif name.startswith("Survival/"):
        survival_card(c, w, h)
    elif base == "level_01.png":
        adventure_front(c, w, h)
    elif base == "level_02.png":
        adventure_back(c, w, h)

