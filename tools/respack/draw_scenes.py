"""The main menu's two cards and the story's pictures. The cards are laid over moving backdrops:
the survival card is a frame with the hero running in it (the menu's red stripes run behind him),
the adventure card's front a frame with the hero on a ledge, a wide castle scene drifting behind.
The story's parts are its places, drawn with the depth of the level backgrounds, and its people,
who are the game's own figures."""
import math

import posed
from motifs import FRAME, GOLD
from paint import Canvas, darker, lighter, mix, rng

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


# ------------------------------------------------------------------------------------------------
# the story's pictures: the parts of the "intro" figure that its scenes move about

def story_sky(c, w, h):
    """The whole backdrop of the story: the kingdom at dusk under a deep sky, far mountains with the
    castle the dark knight has taken glowing red, nearer hills, and the meadow the people of the
    story stand on (their feet are about 90 points below the middle)."""
    ground = h / 2 + 82
    top, low = (34, 44, 92), (236, 150, 100)
    steps = 40
    for i in range(steps):
        c.rect(0, ground * i / steps, w, ground * (i + 1) / steps + 0.5, mix(top, low, (i / steps) ** 1.4),
               shade=0, outline=False)
    r = rng("story sky")
    for k in range(90):
        c.dot(r.uniform(0, w), r.uniform(0, ground * 0.4), r.uniform(0.3, 0.8), (255, 250, 230), alpha=220)
    c.circle(w * 0.2, ground * 0.22, 12, (246, 240, 214), shade=0.15, outline=False)
    c.circle(w * 0.2 + 5, ground * 0.22 - 3, 10, mix(top, low, 0.2), shade=0, outline=False)
    for k in range(9):
        x, y = r.uniform(0, w), r.uniform(ground * 0.3, ground * 0.55)
        for dx, rr in ((-14, 7), (-5, 9), (6, 8), (16, 6)):
            c.ellipse(x + dx - rr * 1.7, y - rr * 0.6, x + dx + rr * 1.7, y + rr * 0.6, (206, 126, 124), shade=0.3,
                      outline=False, alpha=180)
    ridges = [((96, 84, 124), 0.66, 16, 0.03), ((74, 62, 100), 0.78, 12, 0.05), ((52, 46, 72), 0.9, 9, 0.08)]
    for n, (col, base, amp, freq) in enumerate(ridges):
        pts = [(0, h)]
        for i in range(81):
            x = w * i / 80
            peak = abs(math.sin(x * freq + n * 1.7)) ** 3
            pts.append((x, ground * base - amp * 2 * peak - amp * 0.4 * math.sin(x * freq * 3.1)))
        pts.append((w, h))
        c.poly(pts, col, shade=0.2, outline=False)
        if n == 1:
            castle(c, w * 0.64, ground * 0.78 - 6)
    # the meadow in front, with a road running off to the castle
    meadow = [(0, ground - 6)] + [(w * i / 20, ground - 6 - 5 * math.sin(i * 0.8)) for i in range(21)] + [(w, h),
                                                                                                      (0, h)]
    c.poly(meadow, (70, 96, 56), shade=0.35, outline=False)
    c.poly([(w * 0.44, h), (w * 0.56, h), (w * 0.62, ground), (w * 0.6, ground - 4)], (150, 120, 84), shade=0.3,
           outline=False)
    for k in range(70):
        x, y = r.uniform(0, w), r.uniform(ground, h)
        c.line([(x, y), (x + r.uniform(-1.5, 1.5), y - r.uniform(3, 6))], (110, 140, 76), 0.7)
    for k in range(12):
        x = r.uniform(0, w)
        if abs(x - w / 2) < 150:
            continue
        y = ground + r.uniform(-8, 2)
        c.rect(x - 1.2, y - 8, x + 1.2, y, (60, 44, 34), shade=0.2, outline=False)
        c.poly([(x - 7, y - 6), (x, y - 22), (x + 7, y - 6)], (40, 64, 44), shade=0.3, line=0.5)


def castle(c, cx, base_y):
    """The taken castle, dark against the red glow of what its new master does there."""
    for k, a in enumerate((50, 70, 100)):
        rx, ry = 48 - k * 12, 30 - k * 7
        c.ellipse(cx - rx, base_y - 16 - ry, cx + rx, base_y - 16 + ry, (240, 80, 50), shade=0, outline=False, alpha=a)
    keep = (34, 30, 46)
    c.rect(cx - 16, base_y - 16, cx + 16, base_y + 4, keep, shade=0.1, outline=False)
    for tx, th in ((-16, 26), (16, 26), (0, 36)):
        c.rect(cx + tx - 4.5, base_y - th, cx + tx + 4.5, base_y + 4, keep, shade=0.1, outline=False)
        c.poly([(cx + tx - 5.5, base_y - th), (cx + tx, base_y - th - 9), (cx + tx + 5.5, base_y - th)], keep,
               shade=0, outline=False)
        c.rect(cx + tx - 1, base_y - th + 6, cx + tx + 1, base_y - th + 9, (255, 170, 60), shade=0, outline=False)


def story_tree(c, w, h):
    """A great forest tree: a knotted trunk with roots, and a canopy in three depths of leaves."""
    bark = (96, 66, 44)
    trunk = [(w * 0.38, h), (w * 0.42, h * 0.45), (w * 0.34, h * 0.3), (w * 0.45, h * 0.36), (w * 0.5, h * 0.26),
             (w * 0.56, h * 0.36), (w * 0.66, h * 0.3), (w * 0.58, h * 0.46), (w * 0.64, h)]
    c.poly(trunk, bark, shade=0.35)
    for x0, x1 in ((0.38, 0.2), (0.64, 0.84)):
        c.poly([(w * x0, h * 0.9), (w * x1, h), (w * (x0 + (0.1 if x1 > x0 else -0.1)) * 1.0, h)], bark, shade=0.3)
    for k in range(5):
        y = h * (0.55 + 0.08 * k)
        c.line([(w * 0.45, y), (w * 0.47, y + 6)], darker(bark, 0.4), 0.7)
    c.ellipse(w * 0.46, h * 0.62, w * 0.54, h * 0.7, darker(bark, 0.5), shade=0, outline=False)
    r = rng("story tree")
    for depth, col in enumerate(((40, 90, 44), (56, 120, 52), (84, 156, 70))):
        for k in range(9 - depth * 2):
            a = r.uniform(0, math.pi)
            rr = w * (0.22 - depth * 0.04)
            x = w * 0.5 + math.cos(a) * (w * 0.5 - rr - 1) * r.uniform(0.6, 1.0)
            y = max(rr + 1, h * 0.28 - math.sin(a) * h * (0.14 - depth * 0.03) + r.uniform(-3, 3) + depth * 3)
            c.circle(x, y, rr, col, shade=0.35, line=0.6)
    for k in range(10):
        c.circle(w * r.uniform(0.2, 0.8), h * r.uniform(0.08, 0.3), w * 0.03, (130, 190, 90), shade=0, outline=False)


def story_rock(c, w, h):
    """A cave's rock wall: layered stone, stalagmites in front and crystals glowing in a crack."""
    stone = (92, 88, 104)
    c.poly([(0, h), (w * 0.05, h * 0.45), (w * 0.22, h * 0.2), (w * 0.42, h * 0.28), (w * 0.6, h * 0.05),
            (w * 0.82, h * 0.22), (w, h * 0.4), (w, h)], stone, shade=0.45)
    c.poly([(w * 0.1, h), (w * 0.18, h * 0.5), (w * 0.36, h * 0.42), (w * 0.5, h * 0.55), (w * 0.7, h * 0.35),
            (w * 0.9, h * 0.55), (w * 0.95, h)], lighter(stone, 0.12), shade=0.4)
    for k in range(4):
        y = h * (0.5 + 0.1 * k)
        c.line([(w * 0.15, y), (w * 0.4, y - 3), (w * 0.7, y + 2), (w * 0.9, y - 1)], darker(stone, 0.35), 0.7)
    c.poly([(w * 0.46, h * 0.35), (w * 0.5, h * 0.6), (w * 0.55, h * 0.4)], (24, 20, 34), shade=0, outline=False)
    for x, col in ((0.49, (120, 210, 250)), (0.53, (190, 130, 250)), (0.51, (120, 240, 170))):
        c.glow(w * x, h * 0.5, 8, 8, col, alpha=150)
        c.poly([(w * x - 2, h * 0.55), (w * x, h * 0.42), (w * x + 2, h * 0.55)], col, shade=0.2, line=0.4)
    for x, hh in ((0.08, 0.3), (0.3, 0.22), (0.76, 0.28), (0.9, 0.18)):
        c.poly([(w * x - 6, h), (w * x, h * (1 - hh)), (w * x + 6, h)], darker(stone, 0.1), shade=0.4, line=0.6)


def story_reeds(c, w, h):
    """The swamp's edge: dark water, a dead branch, reeds and cattails in two depths."""
    c.ellipse(0, h * 0.84, w, h * 1.08, (40, 62, 58), shade=0.2, line=0.6)
    c.line([(w * 0.1, h * 0.92), (w * 0.5, h * 0.9)], (110, 140, 130), 0.8)
    c.line([(w * 0.7, h * 0.9), (w * 0.4, h * 0.45), (w * 0.5, h * 0.3)], (70, 60, 50), 2.4)
    c.line([(w * 0.52, h * 0.58), (w * 0.72, h * 0.45)], (70, 60, 50), 1.4)
    r = rng("story reeds")
    for depth, col in enumerate(((70, 96, 60), (110, 140, 70))):
        for k in range(8):
            x = w * r.uniform(0.05, 0.95)
            top = h * r.uniform(0.1, 0.4) + depth * 8
            bend = r.uniform(-6, 6)
            c.line([(x, h * 0.92), (x + bend * 0.5, (h * 0.92 + top) / 2), (x + bend, top)], col, 1.1)
            if k % 2 == 0:
                c.rect(x + bend - 1.6, top - 1, x + bend + 1.6, top + 9, (118, 80, 48), radius=1.5, shade=0.3,
                       line=0.4)
            c.poly([(x, h * 0.9), (x + 5, h * 0.7 + depth * 4), (x + 2, h * 0.9)], col, shade=0.2, line=0.4)


def story_crown(c, w, h):
    """The crown won back: gold with a band of jewels, light glinting on it."""
    c.glow(w / 2, h * 0.55, w * 0.5, h * 0.5, (255, 230, 150), alpha=120)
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


def story_sun(c, w, h):
    """Dawn over the freed land: a low sun with long rays."""
    c.glow(w / 2, h / 2, w / 2, h / 2, (255, 200, 120), alpha=200)
    for k in range(12):
        a = 2 * math.pi * k / 12
        c.poly([(w / 2 + math.cos(a - 0.07) * w * 0.22, h / 2 + math.sin(a - 0.07) * h * 0.22),
                (w / 2 + math.cos(a) * w * 0.48, h / 2 + math.sin(a) * h * 0.48),
                (w / 2 + math.cos(a + 0.07) * w * 0.22, h / 2 + math.sin(a + 0.07) * h * 0.22)],
               (255, 226, 140), shade=0.2, outline=False, alpha=170)
    c.circle(w / 2, h / 2, w * 0.22, (255, 214, 100), shade=0.3, outline=False)
    c.circle(w / 2 - w * 0.05, h / 2 - h * 0.05, w * 0.1, (255, 240, 190), shade=0, outline=False, alpha=160)


# the story's people are the game's figures in their idle pose, the enemies facing the hero as in the
# levels: (figure, animation, look, turned round)
STORY_FIGURES = {
    "hero": ("hero", "walking_battle_idle", None, False),
    "villain": ("darknight", "darknight_battle_idle", None, False),
    "orc": ("orc", "orc_battle_idle", None, False),
    "yeti": ("ogre", "yeti_battle_idle", "Yeti", False),
    "zombie": ("orc", "zombie_battle_idle", "Zombie", False),
}


def story_figure(c, key, w, h):
    figure, anim, look, turned = STORY_FIGURES[key]
    if key == "villain":
        # the villain stands in a red haze: the power he took
        c.glow(w / 2, h * 0.55, w * 0.5, h * 0.45, (220, 40, 40), alpha=110)
    c.ellipse(w * 0.2, h * 0.95, w * 0.8, h, (0, 0, 0), shade=0, outline=False, alpha=90)
    posed.place(c, figure, anim, 0.3, w / 2, h * 0.98, h * 0.92, turn_left=turned, skin=look)


def intro_part(part, w, h, scale):
    """The picture of one part of the story's figure ("intro_hero", "intro_cave_rock"...)."""
    c = Canvas(w, h, scale)
    key = part[len("intro_"):].split("_")[-1]
    if key == "sky":
        story_sky(c, w, h)
    elif key in STORY_FIGURES:
        story_figure(c, key, w, h)
    elif key == "tree":
        story_tree(c, w, h)
    elif key == "rock":
        story_rock(c, w, h)
    elif key == "reed":
        story_reeds(c, w, h)
    elif key == "crown":
        story_crown(c, w, h)
    elif key == "sun":
        story_sun(c, w, h)
    else:
        return None
    return c.finish()
