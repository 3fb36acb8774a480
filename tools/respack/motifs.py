"""Drawing pieces more than one drawer uses: the figures' looks and tier metals (the hero's portrait
and the outfit icons wear the same colours as the figure), and the power-up badges, hearts, shields
and gems that the level, the HUD and the shop all show."""
import math

from paint import lighter, star_points

# the interface's palette: gold rims, the wooden frames, the button colours, the light and dark of
# symbols drawn on them
GOLD = (222, 176, 64)
FRAME = (92, 62, 40)
BLUE = (60, 120, 200)
RED = (190, 50, 46)
GREEN = (70, 160, 70)
WHITE = (252, 250, 244)
DARK = (40, 34, 40)

# ------------------------------------------------------------------------------------------------
# looks: colours and features per figure and outfit

BASE = {
    "skin": (236, 192, 150), "hair": (96, 62, 38), "cloth": (52, 96, 178), "cloth2": (36, 64, 128),
    "armour": (168, 178, 194), "trousers": (66, 70, 92), "boots": (104, 72, 46), "metal": (206, 214, 228),
    "grip": (98, 64, 40), "eye": (30, 30, 40), "head": "human", "weapon": "sword", "trim": (214, 176, 70),
}

LOOKS = {
    "hero": {},
    "orc": {"skin": (104, 158, 64), "cloth": (128, 88, 52), "cloth2": (96, 66, 40), "armour": (110, 104, 100),
            "trousers": (86, 66, 48), "boots": (70, 52, 38), "metal": (150, 150, 156), "head": "orc",
            "weapon": "cleaver", "eye": (200, 40, 20)},
    "Skeleton": {"skin": (228, 222, 198), "cloth": (96, 86, 74), "cloth2": (70, 62, 54), "armour": (120, 112, 96),
                 "trousers": (228, 222, 198), "boots": (228, 222, 198), "head": "skull", "weapon": "cleaver",
                 "bones": True},
    "Zombie": {"skin": (132, 156, 112), "cloth": (104, 78, 118), "cloth2": (78, 58, 90), "armour": (90, 84, 80),
               "trousers": (82, 70, 64), "boots": (60, 52, 46), "head": "zombie", "weapon": "cleaver",
               "eye": (230, 230, 120)},
    "ogre": {"skin": (176, 138, 100), "cloth": (118, 84, 60), "cloth2": (90, 62, 44), "armour": (120, 110, 96),
             "trousers": (96, 72, 56), "boots": (76, 56, 40), "head": "ogre", "weapon": "mace"},
    "SkeletalOgre": {"skin": (222, 214, 188), "cloth": (90, 80, 70), "cloth2": (70, 60, 52),
                     "trousers": (222, 214, 188), "boots": (222, 214, 188), "head": "skull", "weapon": "mace",
                     "bones": True},
    "Troll": {"skin": (132, 122, 100), "cloth": (98, 88, 66), "cloth2": (76, 68, 50), "trousers": (88, 78, 60),
              "boots": (118, 110, 90), "head": "troll", "weapon": "club"},
    "Yeti": {"skin": (232, 238, 246), "cloth": (212, 220, 232), "cloth2": (180, 190, 210),
             "trousers": (220, 228, 240), "boots": (200, 208, 222), "head": "yeti", "weapon": "club",
             "eye": (40, 90, 160)},
    "Minotaur": {"skin": (126, 78, 46), "cloth": (150, 40, 36), "cloth2": (110, 28, 26), "trousers": (110, 70, 44),
                 "boots": (60, 44, 32), "head": "bull", "weapon": "axe",
                 "bulk": True},
    "goblin": {"skin": (146, 156, 62), "cloth": (118, 96, 62), "cloth2": (90, 72, 46), "trousers": (94, 82, 56),
               "boots": (70, 56, 40), "head": "goblin", "weapon": "spear", "eye": (230, 200, 40)},
    "Worker": {"skin": (146, 156, 62), "cloth": (178, 120, 50), "cloth2": (140, 92, 36), "head": "goblin_cap",
               "weapon": "spear"},
    "darknight": {"skin": (60, 62, 74), "cloth": (54, 56, 68), "cloth2": (150, 28, 32), "armour": (66, 68, 82),
                  "trousers": (48, 48, 60), "boots": (40, 40, 50), "metal": (170, 176, 196), "head": "knight",
                  "weapon": "longsword", "trim": (170, 30, 34)},
    "Eldar": {"skin": (206, 206, 226), "hair": (230, 232, 240), "cloth": (84, 48, 110), "cloth2": (58, 32, 80),
              "trousers": (60, 40, 74), "boots": (44, 30, 56), "head": "eldar", "weapon": "longsword",
              "eye": (150, 40, 200)},
}


def look_of(figure, skin):
    look = dict(BASE)
    look.update(LOOKS.get(figure, {}))
    folder = (skin or "").split("/")[0]
    if folder in LOOKS:
        look.update(LOOKS[folder])
    return look


def tier_of(skin):
    """The number at the end of a skin prefix ("Helmet03" -> 3, "Outfit_02" -> 2), 0 when none."""
    digits = ""
    for ch in reversed(skin or ""):
        if ch.isdigit():
            digits = ch + digits
        elif digits:
            break
    return int(digits) if digits else 0


TIER_METALS = [(150, 150, 156), (176, 182, 196), (214, 220, 232), (222, 184, 80), (120, 200, 230),
               (196, 90, 200), (230, 80, 60), (90, 220, 140), (250, 240, 170), (70, 80, 110)]


def tier_metal(n):
    return TIER_METALS[(n - 1) % len(TIER_METALS)] if n > 0 else BASE["metal"]


# ------------------------------------------------------------------------------------------------
# badges and symbols

PICK_COLOURS = {"stone": (80, 200, 240), "magnet": (220, 60, 60), "score": (250, 200, 50), "health": (230, 70, 90),
                "immortal": (120, 160, 250)}


def badge(c, kind, col, w, h):
    """A round badge with its power's symbol."""
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    if kind == "stone":
        gem(c, col, w, h)
        return
    c.circle(cx, cy, r, col, shade=0.35)
    c.circle(cx, cy, r * 0.78, lighter(col, 0.25), shade=0.2, line=0.6)
    s = r * 0.55
    white = (252, 250, 244)
    if kind == "magnet":
        # A white horseshoe with dark steel tips: it reads on the red badge (a red one did not).
        steel = (60, 64, 78)
        c.line([(cx - s * 0.7, cy - s * 0.6), (cx - s * 0.7, cy + s * 0.1)], white, s * 0.5)
        c.line([(cx + s * 0.7, cy - s * 0.6), (cx + s * 0.7, cy + s * 0.1)], white, s * 0.5)
        pts = []
        for k in range(11):
            a = math.pi * k / 10
            pts.append((cx - math.cos(a) * s * 0.7, cy + s * 0.1 + math.sin(a) * s * 0.7))
        c.line(pts, white, s * 0.5)
        c.line([(cx - s * 0.7, cy - s * 0.75), (cx - s * 0.7, cy - s * 0.35)], steel, s * 0.5)
        c.line([(cx + s * 0.7, cy - s * 0.75), (cx + s * 0.7, cy - s * 0.35)], steel, s * 0.5)
    elif kind == "health":
        heart(c, cx, cy, s, white)
    elif kind == "score":
        c.poly(star_points(cx, cy, s * 1.1, s * 0.45), white, shade=0.1, line=0.6)
    elif kind == "immortal":
        shield(c, cx, cy, s, white)


def heart(c, cx, cy, s, col):
    pts = []
    for k in range(30):
        t = 2 * math.pi * k / 30
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x / 17 * s, cy - y / 17 * s))
    c.poly(pts, col, shade=0.15, line=0.6)


def shield(c, cx, cy, s, col):
    c.poly([(cx - s, cy - s * 0.9), (cx + s, cy - s * 0.9), (cx + s * 0.9, cy + s * 0.1), (cx, cy + s * 1.05),
            (cx - s * 0.9, cy + s * 0.1)], col, shade=0.15, line=0.6)


TIER_GEMS = [(80, 200, 240), (90, 230, 120), (240, 90, 200), (250, 200, 60)]


def gem(c, col, w, h):
    """A faceted crystal."""
    cx = w / 2
    top, mid, bottom = h * 0.06, h * 0.36, h * 0.96
    left, right = w * 0.12, w * 0.88
    c.poly([(left, mid), (w * 0.3, top), (w * 0.7, top), (right, mid), (cx, bottom)], col, shade=0.3)
    c.poly([(w * 0.3, top), (w * 0.7, top), (w * 0.62, mid), (w * 0.38, mid)], lighter(col, 0.35), shade=0.1,
           line=0.5)
    c.poly([(w * 0.38, mid), (w * 0.62, mid), (cx, bottom)], lighter(col, 0.15), shade=0.2, line=0.5)
    c.line([(w * 0.34, top + h * 0.08), (w * 0.44, top + h * 0.04)], (255, 255, 255), max(0.4, w * 0.05))
