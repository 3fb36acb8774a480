"""The shop's pictures of what it sells and the tabs that sort them: every weapon, helmet, armour,
glove and boot drawn as the piece its name says (a lumberjack's axe is an axe, a wolfish helm a
wolf's head), each tab showing its own kind of goods, and the achievements' gauge and medal."""
import math

from PIL import ImageChops, ImageFilter

import motifs
from motifs import DARK, GOLD, RED, WHITE
from paint import Canvas, darker, lighter, star_points

WOOD = (122, 84, 50)
GRIP = (98, 64, 40)
STEEL = (196, 204, 218)
BACKING = (70, 56, 50)

# ------------------------------------------------------------------------------------------------
# materials: the colour of a piece and the pattern that tells what it is made of

MATERIALS = {
    "leather": ((150, 100, 60), None),
    "heavy": ((96, 66, 44), "bands"),
    "quilted": ((214, 196, 150), "quilt"),
    "studded": ((130, 88, 52), "studs"),
    "ring": ((170, 176, 188), "rings"),
    "spiked": ((150, 156, 168), "spikes"),
    "steel": ((206, 214, 228), "shine"),
    "spikedleather": ((88, 58, 38), None),
    "field": ((184, 192, 208), "ridge"),
    "plate": ((170, 178, 196), "plates"),
    "heavyplate": ((110, 116, 132), "rivets"),
    "light": ((226, 206, 160), "wing"),
    "dragon": ((70, 150, 80), "scales"),
    "wolfish": ((120, 120, 128), "fur"),
}


def clipped(c, shape, pattern):
    """Draw `shape` on c, then `pattern` only inside it (inside the outline)."""
    scale = c.out[0] / c.w
    a = Canvas(c.w, c.h, scale)
    b = Canvas(c.w, c.h, scale)
    shape(a)
    pattern(b)
    mask = a.img.getchannel("A").filter(ImageFilter.MinFilter(2 * a.lw + 1))
    b.img.putalpha(ImageChops.multiply(b.img.getchannel("A"), mask))
    c.img.alpha_composite(a.img)
    c.img.alpha_composite(b.img)


def texture(c, kind, col, x0, y0, x1, y1):
    """The pattern of a material over a box (clipped by the caller)."""
    w, h = x1 - x0, y1 - y0
    dark, light = darker(col, 0.35), lighter(col, 0.35)
    if kind == "quilt":
        step = w / 4
        for k in range(-4, 9):
            x = x0 + k * step
            c.line([(x, y0), (x + h, y1)], dark, 0.5)
            c.line([(x, y1), (x + h, y0)], dark, 0.5)
    elif kind == "studs":
        for j in range(5):
            for i in range(5):
                c.circle(x0 + w * (0.1 + 0.2 * i + 0.1 * (j % 2)), y0 + h * (0.12 + 0.2 * j), w * 0.045, STEEL,
                         shade=0.3, line=0.4)
    elif kind == "rings":
        r = w * 0.07
        for j in range(9):
            for i in range(9):
                x, y = x0 + i * r * 1.6 + (j % 2) * r * 0.8, y0 + j * r * 1.3
                ring(c, x - r, y - r, x + r, y + r, darker(col, 0.55), 0.7)
    elif kind == "bands":
        for k in range(1, 4):
            y = y0 + h * k / 4
            c.rect(x0, y - h * 0.05, x1, y + h * 0.05, (150, 150, 160), shade=0.3, line=0.4)
    elif kind in ("plates", "ridge"):
        for k in range(1, 4):
            y = y0 + h * k / 4
            c.line([(x0, y), (x1, y)], dark, 0.6)
            c.line([(x0, y + 0.7), (x1, y + 0.7)], light, 0.4)
        if kind == "ridge":
            c.line([(x0 + w / 2, y0), (x0 + w / 2, y1)], light, 0.9)
    elif kind == "rivets":
        for j in range(4):
            for i in (0.15, 0.85):
                c.circle(x0 + w * i, y0 + h * (0.15 + 0.23 * j), w * 0.05, lighter(col, 0.5), shade=0.3, line=0.4)
        c.line([(x0, y0 + h * 0.5), (x1, y0 + h * 0.5)], dark, 0.7)
    elif kind == "scales":
        r = w * 0.1
        for j in range(8):
            for i in range(7):
                cx = x0 + i * r * 1.8 + (j % 2) * r * 0.9
                cy = y0 + j * r * 1.2
                c.ellipse(cx - r, cy - r, cx + r, cy + r, lighter(col, 0.12) if (i + j) % 2 else col, shade=0.4,
                          line=0.4)
    elif kind == "fur":
        for j in range(7):
            for i in range(7):
                x, y = x0 + w * (i + 0.5 * (j % 2)) / 6, y0 + h * j / 6
                c.line([(x - w * 0.05, y), (x, y + h * 0.12), (x + w * 0.05, y)], lighter(col, 0.3), 0.6)
    elif kind == "shine":
        # polished steel: bright streaks across it
        for k in (0.25, 0.55):
            c.line([(x0 + w * k, y1), (x0 + w * (k + 0.35), y0)], (255, 255, 255), w * 0.08, alpha=200)


def ring(c, x0, y0, x1, y1, col, width):
    """An open ring (a chain link, a cup's handle): only its rim is drawn."""
    c.draw.ellipse(c.box(x0, y0, x1, y1), outline=tuple(col[:3]) + (255,),
                   width=max(1, int(round(width * c.kx))))


def material(name):
    """The material a piece's name says it is made of ("Dragon Gloves" -> dragon)."""
    return MATERIALS[name]


def piece(c, shape_pts, name, box):
    """A filled outline of a material, patterned inside."""
    col, kind = material(name)
    if kind is None:
        c.poly(shape_pts, col, shade=0.35)
        return
    clipped(c, lambda a: a.poly(shape_pts, col, shade=0.35), lambda b: texture(b, kind, col, *box))


def spikes(c, base_pts, length, col=STEEL):
    """Cone spikes standing out of the given (x, y, angle) points."""
    for x, y, a in base_pts:
        r = math.radians(a)
        tip = (x + math.cos(r) * length, y + math.sin(r) * length)
        nx, ny = -math.sin(r) * length * 0.35, math.cos(r) * length * 0.35
        c.poly([(x + nx, y + ny), tip, (x - nx, y - ny)], col, shade=0.3, line=0.5)


def claws(c, pts, length):
    for x, y in pts:
        c.poly([(x - length * 0.3, y), (x + length * 0.3, y), (x, y + length)], (236, 230, 206), shade=0.2, line=0.4)


# ------------------------------------------------------------------------------------------------
# weapons: drawn along an axis from the grip (lower left) to the tip (upper right)

class Axis:
    """Points given as (u along the weapon from its grip, v across it) in a 40-point icon."""

    def __init__(self, c, w, h, angle=-45, origin=(0.2, 0.8)):
        self.c, self.s = c, min(w, h)
        self.ox, self.oy = w * origin[0], h * origin[1]
        self.a = math.radians(angle)

    def p(self, u, v):
        u, v = u * self.s, v * self.s
        return (self.ox + u * math.cos(self.a) - v * math.sin(self.a), self.oy + u * math.sin(self.a) + v * math.cos(self.a))

    def poly(self, pts, col, **kw):
        self.c.poly([self.p(u, v) for u, v in pts], col, **kw)

    def line(self, pts, col, width):
        self.c.line([self.p(u, v) for u, v in pts], col, width * self.s / 40)

    def circle(self, u, v, r, col, **kw):
        x, y = self.p(u, v)
        self.c.circle(x, y, r * self.s, col, **kw)


def grip(ax, start, end, col=GRIP, wrap=None, pommel=GOLD):
    ax.poly([(start, -0.035), (end, -0.035), (end, 0.035), (start, 0.035)], col, shade=0.3, line=0.6)
    if wrap:
        k = start + 0.03
        while k < end - 0.01:
            ax.line([(k, -0.035), (k + 0.03, 0.035)], wrap, 1.0)
            k += 0.045
    if pommel:
        ax.circle(start, 0, 0.05, pommel, shade=0.3, line=0.5)


def blade(ax, start, length, width, metal, kind="straight", edge=None):
    """A sword's blade: straight, curved (one edge), wavy, serrated or widening to its tip."""
    n = 12
    top, bottom = [], []
    for i in range(n + 1):
        t = i / n
        u = start + length * t
        if kind == "curved":
            bend = 0.08 * t * t
            wt = width * (1 - 0.75 * t ** 3)
            top.append((u, -wt / 2 - bend))
            bottom.append((u, wt / 2 - bend * 1.1))
        elif kind == "wavy":
            wt = width * (1 - 0.8 * t ** 4)
            off = math.sin(t * math.pi * 5) * width * 0.3
            top.append((u, -wt / 2 + off))
            bottom.append((u, wt / 2 + off))
        elif kind == "falchion":
            wt = width * (0.7 + 0.7 * t) if t < 0.85 else width * 1.4 * (1 - t) / 0.15
            top.append((u, -width * 0.35))
            bottom.append((u, -width * 0.35 + wt))
        else:
            wt = width if t < 0.82 else width * (1 - t) / 0.18
            top.append((u, -wt / 2))
            bottom.append((u, wt / 2))
    if kind == "serrated":
        teeth = []
        for i, (u, v) in enumerate(top):
            teeth.append((u, v))
            if 0 < i < n - 1:
                teeth.append((u + length / n / 2, v - width * 0.35))
        top = teeth
    ax.poly(top + bottom[::-1], metal, shade=0.3, line=0.7)
    # the fuller: a darker groove down the middle
    if kind in ("straight", "serrated"):
        ax.line([(start + 0.03, 0), (start + length * 0.75, 0)], darker(metal, 0.25), width * 40 * 0.25)
    ax.line([(start + 0.04, -width * 0.3), (start + length * 0.6, -width * 0.3)], lighter(metal, 0.45), 0.8)
    if edge:
        ax.line([(u, v) for u, v in bottom[2:-1]], edge, 0.9)


def guard(ax, at, half, col=GOLD, kind="cross"):
    if kind == "round":
        ax.circle(at, 0, half * 0.6, col, shade=0.3, line=0.6)
    elif kind == "horns":
        ax.poly([(at - 0.02, -0.04), (at + 0.06, -half), (at + 0.02, -0.03), (at + 0.02, 0.03), (at + 0.06, half),
                 (at - 0.02, 0.04)], col, shade=0.3, line=0.6)
    else:
        ax.poly([(at - 0.025, -half), (at + 0.025, -half), (at + 0.025, half), (at - 0.025, half)], col, shade=0.3,
                line=0.6)


def sword(c, w, h, style):
    ax = Axis(c, w, h)
    g0, g1 = 0.0, style.get("grip", 0.16)
    grip(ax, g0, g1, style.get("gripcol", GRIP), style.get("wrap"), style.get("pommel", GOLD))
    blade(ax, g1 + 0.01, style.get("length", 0.72), style.get("width", 0.09), style.get("metal", STEEL),
          style.get("kind", "straight"), style.get("edge"))
    guard(ax, g1, style.get("guard", 0.12), style.get("guardcol", GOLD), style.get("guardkind", "cross"))
    if style.get("gem"):
        ax.circle(g1, 0, 0.03, style["gem"], shade=0.2, line=0.4)
    if style.get("blood"):
        for u, v, r in ((0.55, 0.02, 0.035), (0.68, -0.02, 0.025), (0.45, -0.01, 0.02)):
            ax.circle(u, v, r, (170, 16, 20), shade=0.2, outline=False)
    if style.get("snake"):
        ax.circle(g1 + 0.02, 0, 0.06, (70, 140, 60), shade=0.3, line=0.5)
        ax.circle(g1 + 0.04, -0.02, 0.012, (240, 220, 60), outline=False, shade=0)


def haft(ax, length, col=WOOD, bands=None, end=None):
    ax.poly([(0, -0.04), (length, -0.035), (length, 0.035), (0, 0.04)], col, shade=0.3, line=0.6)
    for u in bands or ():
        ax.poly([(u - 0.02, -0.045), (u + 0.02, -0.045), (u + 0.02, 0.045), (u - 0.02, 0.045)], (150, 150, 160),
                shade=0.3, line=0.4)
    if end:
        ax.circle(0, 0, 0.045, end, shade=0.3, line=0.5)


def axe_head(ax, at, style):
    """An axe's head at `at` along the haft, its edge on the +v side (and both sides for a double bit)."""
    metal = style.get("metal", STEEL)
    size = style.get("size", 1.0) * 0.85
    kind = style.get("head", "wedge")
    sides = (1, -1) if kind in ("double", "bat") else (1,)
    for sgn in sides:
        if kind == "wedge":
            pts = [(at - 0.05, 0.03), (at - 0.13, 0.26), (at + 0.13, 0.26), (at + 0.05, 0.03)]
        elif kind == "executor":
            pts = [(at - 0.08, 0.03), (at - 0.22, 0.34), (at + 0.1, 0.36), (at + 0.12, 0.03)]
        elif kind == "flint":
            pts = [(at - 0.05, 0.02), (at - 0.1, 0.14), (at - 0.06, 0.25), (at + 0.04, 0.27), (at + 0.1, 0.18),
                   (at + 0.07, 0.02)]
        elif kind == "bat":
            pts = [(at - 0.04, 0.03), (at - 0.16, 0.12), (at - 0.2, 0.3), (at - 0.1, 0.24), (at - 0.04, 0.32),
                   (at + 0.03, 0.24), (at + 0.12, 0.3), (at + 0.1, 0.12), (at + 0.05, 0.03)]
        elif kind == "crude":
            pts = [(at - 0.06, 0.03), (at - 0.14, 0.2), (at - 0.08, 0.22), (at - 0.1, 0.3), (at + 0.04, 0.29),
                   (at + 0.02, 0.24), (at + 0.12, 0.22), (at + 0.07, 0.03)]
        else:   # "double", "royal": a curved bearded blade
            pts = [(at - 0.05, 0.03), (at - 0.16, 0.2), (at - 0.14, 0.3), (at, 0.25), (at + 0.14, 0.3),
                   (at + 0.16, 0.2), (at + 0.05, 0.03)]
        pts = [(u, v * size * sgn) for u, v in pts]
        ax.poly(pts, metal, shade=0.35, line=0.7)
        # the bright cutting edge along the far side
        edge = sorted(pts, key=lambda p: -abs(p[1]))[:2]
        ax.line(sorted(edge), lighter(metal, 0.5), 1.0)
    if kind == "flint":
        for k in (-0.03, 0.0, 0.03):
            ax.line([(at + k, -0.05), (at + k + 0.02, 0.06)], (200, 180, 130), 0.9)
    ax.poly([(at - 0.06, -0.05), (at + 0.06, -0.05), (at + 0.06, 0.05), (at - 0.06, 0.05)], darker(metal, 0.2),
            shade=0.3, line=0.5)
    if style.get("spike"):
        ax.poly([(at - 0.03, -0.05), (at, -0.16), (at + 0.03, -0.05)], metal, shade=0.3, line=0.5)
    if style.get("gem"):
        ax.circle(at, 0, 0.03, style["gem"], shade=0.2, line=0.4)


def axe(c, w, h, style):
    ax = Axis(c, w, h, origin=(0.2, 0.84))
    length = style.get("length", 0.78)
    haft(ax, length, style.get("haft", WOOD), style.get("bands"), style.get("end"))
    axe_head(ax, length - 0.14, style)
    if style.get("blood"):
        ax.circle(length - 0.14, 0.2, 0.03, (170, 16, 20), shade=0.2, outline=False)


def blunt(c, w, h, style):
    """Maces, hammers and the skull club: a haft with a heavy head."""
    ax = Axis(c, w, h, origin=(0.22, 0.82))
    length = style.get("length", 0.72)
    haft(ax, length, style.get("haft", GRIP), style.get("bands"), style.get("end", GOLD))
    head = style["head"]
    metal = style.get("metal", (120, 124, 138))
    at = length
    if head == "morningstar":
        ax.circle(at, 0, 0.16, metal, shade=0.35, line=0.7)
        for k in range(8):
            a = 2 * math.pi * k / 8
            bu, bv = at + math.cos(a) * 0.14, math.sin(a) * 0.14
            ax.poly([(bu - math.sin(a) * 0.04, bv + math.cos(a) * 0.04), (at + math.cos(a) * 0.26, math.sin(a) * 0.26),
                     (bu + math.sin(a) * 0.04, bv - math.cos(a) * 0.04)], lighter(metal, 0.3), shade=0.3, line=0.5)
        ax.circle(at, 0, 0.05, GOLD, shade=0.3, line=0.5)
    elif head == "skull":
        bone = (232, 224, 200)
        ax.circle(at + 0.02, 0, 0.17, bone, shade=0.3, line=0.7)
        ax.poly([(at - 0.12, -0.1), (at - 0.12, 0.1), (at - 0.02, 0.1), (at - 0.02, -0.1)], bone, shade=0.3, line=0.6)
        for v in (-0.065, 0.065):
            ax.circle(at + 0.03, v, 0.045, DARK, shade=0, outline=False)
            ax.circle(at + 0.03, v, 0.015, (230, 40, 30), shade=0, outline=False)
        for k in range(4):
            v = -0.075 + k * 0.05
            ax.line([(at - 0.11, v), (at - 0.05, v)], darker(bone, 0.5), 0.7)
    elif head == "hammer":
        ax.poly([(at - 0.1, -0.22), (at + 0.12, -0.22), (at + 0.12, 0.22), (at - 0.1, 0.22)], metal, shade=0.35,
                line=0.8)
        ax.poly([(at - 0.1, -0.22), (at + 0.12, -0.22), (at + 0.12, -0.17), (at - 0.1, -0.17)], lighter(metal, 0.3),
                shade=0.2, line=0.5)
        ax.poly([(at - 0.1, 0.17), (at + 0.12, 0.17), (at + 0.12, 0.22), (at - 0.1, 0.22)], lighter(metal, 0.3),
                shade=0.2, line=0.5)
        ax.line([(at - 0.07, -0.05), (at + 0.08, 0.06)], darker(metal, 0.45), 0.9)
        ax.line([(at + 0.08, -0.1), (at - 0.02, 0.0)], darker(metal, 0.45), 0.9)


# picture number -> how that weapon is drawn (the shop's weapon rows name the pictures)
WEAPONS = {
    "01": (sword, {"kind": "curved", "length": 0.72, "width": 0.08, "guardkind": "round", "guard": 0.09,
                   "metal": (200, 222, 240), "edge": (240, 250, 255)}),                 # Sabre of Swiftness
    "02": (sword, {"length": 0.76, "width": 0.075}),                                    # Long Sword
    "03": (sword, {"length": 0.7, "width": 0.11, "guardkind": "horns", "guard": 0.14, "gripcol": (120, 30, 30),
                   "metal": (186, 190, 204), "gem": RED}),                               # Slayer Sword
    "04": (sword, {"kind": "curved", "length": 0.74, "width": 0.07, "guardkind": "round", "guard": 0.1,
                   "guardcol": (40, 40, 44), "gripcol": (30, 30, 34), "wrap": (200, 40, 40), "pommel": None,
                   "metal": (150, 154, 170), "edge": (220, 60, 60), "grip": 0.2}),      # Catana of Death
    "05": (sword, {"length": 0.6, "width": 0.14, "guard": 0.16}),                       # Broad Sword
    "06": (sword, {"length": 0.74, "width": 0.1, "grip": 0.22, "guard": 0.17, "wrap": (70, 44, 28),
                   "metal": (208, 212, 222)}),                                           # Bastard Sword
    "07": (sword, {"kind": "falchion", "length": 0.66, "width": 0.12, "metal": (170, 150, 196),
                   "guardcol": (120, 60, 160), "edge": (220, 160, 255), "gem": (200, 80, 255)}),  # Falchion of Chaos
    "08": (sword, {"kind": "wavy", "length": 0.76, "width": 0.1, "guard": 0.15, "metal": (230, 200, 170),
                   "guardcol": (200, 90, 40), "gem": (255, 120, 40)}),                   # Flamberg
    "09": (sword, {"length": 0.72, "width": 0.16, "guard": 0.16, "metal": (176, 178, 186), "blood": True,
                   "guardcol": (90, 80, 80)}),                                           # Masacre Sword
    "10": (sword, {"kind": "wavy", "length": 0.72, "width": 0.08, "metal": (140, 200, 130),
                   "guardcol": (60, 120, 50), "snake": True}),                           # Snake Sword
    "11": (sword, {"kind": "serrated", "length": 0.7, "width": 0.12, "guard": 0.14,
                   "metal": (190, 196, 206)}),                                           # Saw Sword
    "12": (axe, {"head": "wedge", "haft": (150, 104, 60)}),                              # Lumberjack Axe
    "13": (axe, {"head": "executor", "haft": (70, 50, 40), "bands": (0.3, 0.5), "metal": (150, 150, 160)}),  # Executor
    "14": (axe, {"head": "royal", "haft": (120, 40, 50), "bands": (0.25, 0.45), "metal": (236, 210, 120),
                 "gem": (70, 120, 230), "end": GOLD, "spike": True}),                    # Royal Axe
    "15": (axe, {"head": "double", "size": 0.9, "bands": (0.35,), "metal": (206, 212, 226)}),  # Double Edge
    "16": (axe, {"head": "bat", "haft": (50, 44, 56), "metal": (90, 84, 110), "end": (140, 40, 160)}),  # Bat Wings
    "17": (blunt, {"head": "morningstar", "metal": (90, 92, 108), "bands": (0.2,)}),     # Inquisitor
    "18": (sword, {"kind": "curved", "length": 0.74, "width": 0.1, "guardkind": "horns", "guard": 0.15,
                   "guardcol": (60, 30, 30), "metal": (200, 90, 70), "edge": (255, 200, 120),
                   "gripcol": (40, 30, 30)}),                                            # Demon Hunter
    "19": (axe, {"head": "flint", "metal": (120, 116, 112), "haft": (140, 100, 58)}),    # Flint Axe
    "20": (axe, {"head": "crude", "metal": (150, 130, 110), "haft": (210, 200, 176), "blood": True}),  # Stolen Orc's Axe
    "21": (sword, {"kind": "wavy", "length": 0.74, "width": 0.12, "guardkind": "horns", "guard": 0.14,
                   "metal": (220, 110, 60), "guardcol": (150, 40, 30), "edge": (255, 220, 90)}),  # Dragon Tails
    "22": (blunt, {"head": "skull", "haft": (60, 50, 50)}),                              # Death Skull
    "23": (blunt, {"head": "hammer", "length": 0.7, "haft": (110, 76, 48), "metal": (130, 136, 150),
                   "bands": (0.25, 0.5)}),                                               # Bone Breaker
}


def weapon_icon(c, n, w, h):
    drawer, style = WEAPONS.get(n, WEAPONS["02"])
    drawer(c, w, h, style)


# ------------------------------------------------------------------------------------------------
# helmets, front view

HELMET_NAMES = {"01": "cap", "02": "sallet", "03": "basinet", "04": "fullhelm", "05": "gladiator",
                "06": "firecrown", "07": "dragon", "08": "wolfish"}


def helmet_icon(c, n, w, h):
    cx, cy, s = w / 2, h * 0.58, min(w, h) * 0.34
    kind = HELMET_NAMES.get(n, "fullhelm")
    if kind == "cap":
        hair = (210, 160, 70)
        for sgn in (-1, 1):
            x = cx + sgn * s * 0.85
            for k in range(4):
                c.circle(x + sgn * s * 0.05 * k, cy + s * (0.1 + 0.28 * k), s * 0.17, hair, shade=0.3, line=0.5)
            c.circle(x + sgn * s * 0.2, cy + s * 1.1, s * 0.09, RED, line=0.4)
        c.ellipse(cx - s, cy - s * 0.95, cx + s, cy + s * 0.55, (176, 60, 52), shade=0.35)
        c.rect(cx - s * 1.05, cy + s * 0.05, cx + s * 1.05, cy + s * 0.4, (230, 220, 200), radius=s * 0.15, shade=0.3)
        c.circle(cx, cy - s * 0.95, s * 0.16, (230, 220, 200), line=0.5)
        return
    if kind == "firecrown":
        for k, (x, hh) in enumerate(((-0.6, 0.9), (-0.2, 1.3), (0.2, 1.2), (0.6, 0.95))):
            fx = cx + x * s
            c.poly([(fx - s * 0.3, cy), (fx - s * 0.1, cy - s * hh * 0.6), (fx, cy - s * hh),
                    (fx + s * 0.15, cy - s * hh * 0.55), (fx + s * 0.3, cy)], (250, 140, 40), shade=0.4, line=0.5)
            c.poly([(fx - s * 0.14, cy), (fx, cy - s * hh * 0.6), (fx + s * 0.14, cy)], (255, 230, 110), shade=0.2,
                   outline=False)
        c.poly([(cx - s, cy + s * 0.7), (cx - s, cy - s * 0.2), (cx - s * 0.5, cy + s * 0.15), (cx, cy - s * 0.4),
                (cx + s * 0.5, cy + s * 0.15), (cx + s, cy - s * 0.2), (cx + s, cy + s * 0.7)], GOLD, shade=0.35)
        for k, col in enumerate((RED, (70, 120, 230), RED)):
            c.circle(cx + (k - 1) * s * 0.55, cy + s * 0.42, s * 0.13, col, shade=0.2, line=0.4)
        return
    if kind == "wolfish":
        fur = (128, 128, 136)
        for sgn in (-1, 1):
            c.poly([(cx + sgn * s * 0.3, cy - s * 0.7), (cx + sgn * s * 0.85, cy - s * 1.35),
                    (cx + sgn * s * 0.95, cy - s * 0.35)], fur, shade=0.3)
            c.poly([(cx + sgn * s * 0.45, cy - s * 0.7), (cx + sgn * s * 0.8, cy - s * 1.1),
                    (cx + sgn * s * 0.82, cy - s * 0.5)], (220, 170, 160), shade=0.2, outline=False)
        clipped(c, lambda a: a.ellipse(cx - s, cy - s * 0.9, cx + s, cy + s * 0.9, fur, shade=0.35),
                lambda b: texture(b, "fur", fur, cx - s, cy - s, cx + s, cy + s))
        c.poly([(cx - s * 0.45, cy), (cx + s * 0.45, cy), (cx + s * 0.25, cy + s * 1.0), (cx - s * 0.25, cy + s * 1.0)],
               lighter(fur, 0.2), shade=0.3)
        c.circle(cx, cy + s * 0.95, s * 0.14, DARK, line=0.4)
        for sgn in (-1, 1):
            c.poly([(cx + sgn * s * 0.2, cy - s * 0.2), (cx + sgn * s * 0.62, cy - s * 0.32),
                    (cx + sgn * s * 0.5, cy - s * 0.08)], (250, 210, 60), shade=0.1, line=0.4)
        return
    metal = {"sallet": (186, 192, 206), "basinet": (200, 206, 220), "fullhelm": (176, 182, 198),
             "gladiator": (214, 180, 90), "dragon": (70, 150, 80)}[kind]
    if kind == "dragon":
        for sgn in (-1, 1):
            c.poly([(cx + sgn * s * 0.55, cy - s * 0.6), (cx + sgn * s * 1.2, cy - s * 1.4),
                    (cx + sgn * s * 0.9, cy - s * 0.4)], (236, 226, 196), shade=0.3)
    if kind == "gladiator":
        c.poly([(cx - s * 0.2, cy - s * 0.8), (cx - s * 0.5, cy - s * 1.35), (cx + s * 0.9, cy - s * 1.35),
                (cx + s * 0.25, cy - s * 0.8)], RED, shade=0.35)
        for k in range(5):
            x = cx - s * 0.3 + k * s * 0.26
            c.line([(x, cy - s * 1.3), (x + s * 0.1, cy - s * 0.9)], darker(RED, 0.35), 0.5)
    if kind == "sallet":
        c.poly([(cx - s * 0.15, cy - s * 0.85), (cx, cy - s * 1.5), (cx + s * 0.15, cy - s * 0.85)],
               STEEL, shade=0.3)
        c.poly([(cx - s * 1.25, cy + s * 0.75), (cx - s, cy - s * 0.1), (cx + s, cy - s * 0.1), (cx + s * 1.25, cy + s * 0.75)],
               darker(metal, 0.1), shade=0.35)
    if kind == "basinet":
        dome = [(cx - s * 0.9, cy + s * 0.8), (cx - s * 0.95, cy - s * 0.1), (cx - s * 0.5, cy - s * 0.8),
                (cx, cy - s * 1.35), (cx + s * 0.5, cy - s * 0.8), (cx + s * 0.95, cy - s * 0.1), (cx + s * 0.9, cy + s * 0.8)]
        c.poly(dome, metal, shade=0.35)
        c.poly([(cx - s * 0.7, cy - s * 0.25), (cx + s * 0.7, cy - s * 0.25), (cx + s * 0.2, cy + s * 0.9),
                (cx - s * 0.2, cy + s * 0.9)], darker(metal, 0.08), shade=0.4)
        c.line([(cx - s * 0.55, cy - s * 0.05), (cx + s * 0.55, cy - s * 0.05)], DARK, s * 0.12)
        for k in range(3):
            c.dot(cx + (k - 1) * s * 0.18, cy + s * 0.45, s * 0.05, DARK)
        return
    if kind == "dragon":
        clipped(c, lambda a: a.rect(cx - s * 0.9, cy - s, cx + s * 0.9, cy + s * 0.9, metal, radius=s * 0.8, shade=0.35),
                lambda b: texture(b, "scales", metal, cx - s, cy - s, cx + s, cy + s))
        c.rect(cx - s * 0.6, cy - s * 0.1, cx + s * 0.6, cy + s * 0.15, DARK, radius=s * 0.1, shade=0, outline=False)
        for sgn in (-1, 1):
            c.dot(cx + sgn * s * 0.32, cy + s * 0.02, s * 0.1, (250, 90, 40))
        c.poly([(cx - s * 0.1, cy - s), (cx, cy - s * 1.4), (cx + s * 0.1, cy - s)], (236, 226, 196), shade=0.3, line=0.5)
        return
    # the closed helms: a round-topped shell with an eye slit
    full = kind == "fullhelm"
    top = cy - s * (0.95 if full else 0.9)
    c.rect(cx - s * 0.9, top, cx + s * 0.9, cy + s * 0.9, metal, radius=s * (0.35 if full else 0.85), shade=0.35)
    c.rect(cx - s * 0.9, top + s * 0.15, cx + s * 0.9, top + s * 0.3, lighter(metal, 0.25), shade=0.1, outline=False)
    if full:
        c.rect(cx - s * 0.65, cy - s * 0.2, cx + s * 0.65, cy - s * 0.02, DARK, shade=0, outline=False)
        c.rect(cx - s * 0.08, cy - s * 0.02, cx + s * 0.08, cy + s * 0.55, DARK, shade=0, outline=False)
        for k in range(4):
            c.dot(cx + s * 0.35, cy + s * (0.2 + k * 0.15), s * 0.04, DARK)
            c.dot(cx - s * 0.35, cy + s * (0.2 + k * 0.15), s * 0.04, DARK)
    elif kind == "gladiator":
        c.rect(cx - s * 0.6, cy - s * 0.3, cx + s * 0.6, cy + s * 0.6, (60, 56, 60), radius=s * 0.3, shade=0.1)
        for k in range(6):
            x = cx - s * 0.45 + k * s * 0.18
            c.line([(x, cy - s * 0.25), (x, cy + s * 0.55)], (214, 220, 232), s * 0.06)
        c.line([(cx - s * 0.55, cy + s * 0.12), (cx + s * 0.55, cy + s * 0.12)], (214, 220, 232), s * 0.06)
        c.ellipse(cx - s * 1.2, cy + s * 0.65, cx + s * 1.2, cy + s * 0.95, metal, shade=0.3)
    else:   # sallet: an open front with a visor slit
        c.rect(cx - s * 0.7, cy - s * 0.25, cx + s * 0.7, cy - s * 0.08, DARK, shade=0, outline=False)


# ------------------------------------------------------------------------------------------------
# armour, gloves and boots: one shape each, the material by name

ARMOR_MATERIALS = {"01": "quilted", "02": "studded", "03": "field", "04": "ring", "05": "spiked",
                   "06": "heavyplate", "07": "dragon", "08": "wolfish"}
GLOVE_MATERIALS = {"01": "leather", "02": "heavy", "03": "spikedleather", "04": "ring", "05": "steel",
                   "06": "plate", "07": "dragon", "08": "wolfish"}
BOOT_MATERIALS = {"01": "leather", "02": "heavy", "03": "ring", "04": "spikedleather", "05": "light",
                  "06": "plate", "07": "dragon", "08": "wolfish"}


def armor_icon(c, n, w, h):
    cx, cy, s = w / 2, h * 0.52, min(w, h) * 0.38
    mat = ARMOR_MATERIALS.get(n, "plate")
    col = material(mat)[0]
    body = [(cx - s * 0.55, cy - s * 0.95), (cx - s * 0.2, cy - s * 0.75), (cx + s * 0.2, cy - s * 0.75),
            (cx + s * 0.55, cy - s * 0.95), (cx + s * 1.0, cy - s * 0.6), (cx + s * 0.75, cy - s * 0.1),
            (cx + s * 0.6, cy + s * 1.0), (cx - s * 0.6, cy + s * 1.0), (cx - s * 0.75, cy - s * 0.1),
            (cx - s * 1.0, cy - s * 0.6)]
    piece(c, body, mat, (cx - s, cy - s, cx + s, cy + s))
    c.poly([(cx - s * 0.2, cy - s * 0.75), (cx, cy - s * 0.45), (cx + s * 0.2, cy - s * 0.75)], darker(col, 0.45),
           shade=0.1, line=0.5)
    if mat in ("heavyplate", "spiked", "dragon", "wolfish"):
        for sgn in (-1, 1):
            c.ellipse(cx + sgn * s * 0.72 - s * 0.42, cy - s * 1.05, cx + sgn * s * 0.72 + s * 0.42, cy - s * 0.3,
                      lighter(col, 0.1), shade=0.4)
    if mat == "spiked":
        spikes(c, [(cx - s * 0.85, cy - s * 0.95, -120), (cx - s * 0.6, cy - s * 1.05, -100),
                   (cx + s * 0.85, cy - s * 0.95, -60), (cx + s * 0.6, cy - s * 1.05, -80)], s * 0.45)
    if mat == "wolfish":
        fur = (176, 172, 170)
        for k in range(9):
            x = cx + (k - 4) * s * 0.22
            c.circle(x, cy - s * 0.72 + abs(k - 4) * s * -0.04, s * 0.2, fur, shade=0.3, line=0.4)
    if mat in ("studded", "quilted"):
        c.rect(cx - s * 0.62, cy + s * 0.45, cx + s * 0.62, cy + s * 0.62, (90, 60, 36), shade=0.2, line=0.5)
        c.rect(cx - s * 0.12, cy + s * 0.42, cx + s * 0.12, cy + s * 0.65, GOLD, shade=0.2, line=0.4)
    if mat == "dragon":
        c.poly([(cx - s * 0.3, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.3), (cx, cy + s * 0.2)], GOLD, shade=0.2,
               line=0.5)


def glove_icon(c, n, w, h):
    cx, cy, s = w / 2, h * 0.5, min(w, h) * 0.4
    mat = GLOVE_MATERIALS.get(n, "leather")
    col = material(mat)[0]
    # a hand seen from its back, fingers up, the thumb to the left, a cuff below
    hand = [(cx - s * 0.55, cy + s * 0.35), (cx - s * 0.55, cy - s * 0.35), (cx - s * 0.45, cy - s * 0.95),
            (cx - s * 0.25, cy - s * 0.95), (cx - s * 0.2, cy - s * 0.45), (cx - s * 0.15, cy - s * 1.05),
            (cx + s * 0.05, cy - s * 1.05), (cx + s * 0.1, cy - s * 0.45), (cx + s * 0.15, cy - s * 0.95),
            (cx + s * 0.35, cy - s * 0.95), (cx + s * 0.38, cy - s * 0.4), (cx + s * 0.45, cy - s * 0.75),
            (cx + s * 0.62, cy - s * 0.7), (cx + s * 0.58, cy + s * 0.35)]
    thumb = [(cx - s * 0.5, cy + s * 0.1), (cx - s * 0.95, cy - s * 0.3), (cx - s * 0.85, cy - s * 0.48),
             (cx - s * 0.45, cy - s * 0.25)]
    box = (cx - s, cy - s * 1.1, cx + s, cy + s)
    piece(c, thumb, mat, box)
    piece(c, hand, mat, box)
    cuff_col = darker(col, 0.15) if mat != "wolfish" else (176, 172, 170)
    flare = 0.25 if mat in ("plate", "steel", "dragon") else 0.05
    c.poly([(cx - s * 0.6, cy + s * 0.3), (cx + s * 0.62, cy + s * 0.3), (cx + s * (0.62 + flare), cy + s),
            (cx - s * (0.6 + flare), cy + s)], cuff_col, shade=0.35)
    if mat == "heavy":
        c.rect(cx - s * 0.62, cy + s * 0.55, cx + s * 0.64, cy + s * 0.7, (150, 150, 160), shade=0.3, line=0.4)
    if mat == "plate":
        c.ellipse(cx - s * 0.5, cy - s * 0.45, cx + s * 0.55, cy + s * 0.25, lighter(col, 0.15), shade=0.4, line=0.6)
        for k in range(4):
            c.dot(cx - s * 0.3 + k * s * 0.2, cy - s * 0.1, s * 0.06, darker(col, 0.5))
    if mat == "spikedleather":
        # a steel band over the knuckles, spikes standing out of it
        c.rect(cx - s * 0.55, cy - s * 0.5, cx + s * 0.6, cy - s * 0.25, STEEL, radius=s * 0.08, shade=0.3, line=0.5)
        spikes(c, [(cx - s * 0.4, cy - s * 0.45, -100), (cx - s * 0.05, cy - s * 0.5, -90),
                   (cx + s * 0.3, cy - s * 0.45, -80)], s * 0.4)
    if mat in ("dragon", "wolfish"):
        claws(c, [(cx - s * 0.35, cy - s * 0.95), (cx - s * 0.05, cy - s * 1.05), (cx + s * 0.25, cy - s * 0.95),
                  (cx + s * 0.54, cy - s * 0.72)], -s * 0.28)
    if mat == "wolfish":
        texture(c, "fur", (176, 172, 170), cx - s * 0.6, cy + s * 0.35, cx + s * 0.6, cy + s * 0.85)


def boot_icon(c, n, w, h):
    cx, cy, s = w / 2, h * 0.5, min(w, h) * 0.4
    mat = BOOT_MATERIALS.get(n, "leather")
    col = material(mat)[0]
    boot = [(cx - s * 0.55, cy - s), (cx + s * 0.15, cy - s), (cx + s * 0.15, cy + s * 0.25),
            (cx + s * 0.75, cy + s * 0.4), (cx + s * 1.0, cy + s * 0.7), (cx + s * 1.0, cy + s * 0.85),
            (cx - s * 0.6, cy + s * 0.85)]
    piece(c, boot, mat, (cx - s, cy - s, cx + s, cy + s))
    c.rect(cx - s * 0.65, cy + s * 0.78, cx + s * 1.02, cy + s * 0.98, (58, 42, 32), radius=s * 0.06, shade=0.2)
    c.rect(cx - s * 0.62, cy - s * 1.05, cx + s * 0.22, cy - s * 0.78, darker(col, 0.15) if mat != "wolfish"
           else (176, 172, 170), radius=s * 0.08, shade=0.3)
    if mat == "heavy":
        c.poly([(cx + s * 0.5, cy + s * 0.32), (cx + s * 0.75, cy + s * 0.4), (cx + s * 1.0, cy + s * 0.7),
                (cx + s * 1.0, cy + s * 0.85), (cx + s * 0.5, cy + s * 0.85)], (150, 150, 160), shade=0.3, line=0.5)
    if mat == "spikedleather":
        for y in (-0.7, -0.35, 0.0):
            c.rect(cx - s * 0.55, cy + s * (y - 0.05), cx + s * 0.15, cy + s * (y + 0.05), STEEL, shade=0.2,
                   line=0.4)
        spikes(c, [(cx + s * 0.15, cy - s * 0.7, 0), (cx + s * 0.15, cy - s * 0.35, 0), (cx + s * 0.15, cy, 0)],
               s * 0.4)
    if mat == "light":
        c.poly([(cx - s * 0.55, cy - s * 0.55), (cx - s * 1.05, cy - s * 0.95), (cx - s * 0.95, cy - s * 0.6),
                (cx - s * 1.1, cy - s * 0.55), (cx - s * 0.95, cy - s * 0.3), (cx - s * 0.55, cy - s * 0.25)], WHITE,
               shade=0.2, line=0.5)
    if mat in ("plate", "dragon"):
        c.ellipse(cx - s * 0.25, cy - s * 0.05, cx + s * 0.35, cy + s * 0.45, lighter(col, 0.2), shade=0.4, line=0.5)
    if mat in ("dragon", "wolfish"):
        claws(c, [(cx + s * 1.0, cy + s * 0.72)], s * 0.0)
        spikes(c, [(cx + s * 0.95, cy + s * 0.7, -20)], s * 0.3, (236, 230, 206))
    if mat == "wolfish":
        texture(c, "fur", (176, 172, 170), cx - s * 0.6, cy - s * 1.0, cx + s * 0.2, cy - s * 0.7)


TAB_PIECES = {"helmets": (helmet_icon, "04"), "armors": (armor_icon, "03"), "gloves": (glove_icon, "05"),
              "boots": (boot_icon, "01"), "weapons": (weapon_icon, "02")}
OUTFIT_DRAWERS = {"weapon": weapon_icon, "helmet": helmet_icon, "armor": armor_icon, "gloves": glove_icon,
                  "boots": boot_icon}


def outfit_icon(c, base, w, h):
    """An outfit row's picture: "shop_helmet_05.png" is the fifth helmet on a dark tile."""
    stem, n = base[:-4].rsplit("_", 1)
    kind = stem[len("shop_"):]
    c.rect(1, 1, w - 1, h - 1, BACKING, radius=w * 0.15, shade=0.3)
    c.glow(w / 2, h / 2, w * 0.42, h * 0.42, (130, 110, 96), alpha=120)
    OUTFIT_DRAWERS[kind](c, n, w, h)


# ------------------------------------------------------------------------------------------------
# tab symbols (drawn centred at cx, cy with half size s)

def tab_symbol(c, key, cx, cy, s):
    """The goods a shop or achievements tab holds, as a small picture of them (half size s)."""
    side = max(1, int(round(2.6 * s * c.kx)))       # in the canvas's own (supersampled) pixels
    scale = side / 40.0

    def layer():
        return Canvas(40, 40, scale)
    mini = layer()
    if key in TAB_PIECES:
        drawer, n = TAB_PIECES[key]
        drawer(mini, n, 40, 40)
    elif key == "outfit":
        # the whole outfit: a helmet in front of a sword
        weapon_icon(mini, "05", 40, 40)
        helm = layer()
        helmet_icon(helm, "03", 40, 40)
        small = helm.img.resize((helm.img.size[0] * 3 // 4, helm.img.size[1] * 3 // 4))
        mini.img.alpha_composite(small, (0, mini.img.size[1] - small.size[1]))
    elif key == "upgrades":
        anvil(mini, 20, 26, 13)         # the upgrades page: what makes the hero stronger
    elif key == "powerups":
        flask(mini, 20, 21, 14)         # the boosts a level starts with
    elif key == "character":
        bust(mini, 16, 20, 15)          # the hero's own strength, health and agility
    elif key == "pickables":
        # what the hero picks up on the way: a crystal and a magnet
        motifs.gem(mini, (80, 200, 240), 26, 34)
        magnet = layer()
        motifs.badge(magnet, "magnet", motifs.PICK_COLOURS["magnet"], 24, 24)
        mini.img.alpha_composite(magnet.img, (mini.img.size[0] * 2 // 5, mini.img.size[1] * 2 // 5))
    elif key == "ach":
        trophy(mini, 20, 20, 15)
    elif key == "leaderboards":
        podium(mini, 20, 22, 15)
    img = mini.finish().resize((side, side))
    c.img.alpha_composite(img, (int(round((cx - s * 1.3) * c.kx)), int(round((cy - s * 1.3) * c.ky))))


def anvil(c, cx, cy, s):
    iron = (90, 94, 108)
    c.poly([(cx - s * 1.2, cy - s * 0.5), (cx + s * 0.9, cy - s * 0.5), (cx + s * 1.1, cy - s * 0.25),
            (cx + s * 0.5, cy - s * 0.1), (cx + s * 0.35, cy + s * 0.3), (cx + s * 0.7, cy + s * 0.7),
            (cx - s * 0.7, cy + s * 0.7), (cx - s * 0.35, cy + s * 0.3), (cx - s * 0.5, cy - s * 0.1),
            (cx - s * 1.2, cy - s * 0.3)], iron, shade=0.4)
    c.rect(cx - s * 1.1, cy - s * 0.52, cx + s * 0.9, cy - s * 0.4, lighter(iron, 0.4), shade=0.1, outline=False)
    ax = Axis(c, 40, 40, angle=-60, origin=((cx - s * 0.9) / 40, (cy - s * 0.55) / 40))
    ax.poly([(0.05, -0.035), (0.6, -0.035), (0.6, 0.035), (0.05, 0.035)], WOOD, shade=0.3, line=0.6)
    ax.poly([(0.5, -0.14), (0.68, -0.14), (0.68, 0.14), (0.5, 0.14)], (150, 156, 170), shade=0.35, line=0.6)
    for k, (dx, dy) in enumerate(((-0.3, -0.8), (0.1, -0.95), (0.45, -0.75))):
        c.poly(star_points(cx + dx * s, cy + dy * s, s * 0.2, s * 0.07, 4), (255, 210, 90), shade=0.1, line=0.4)


def flask(c, cx, cy, s):
    glass = (190, 220, 240)
    c.rect(cx - s * 0.2, cy - s * 1.05, cx + s * 0.2, cy - s * 0.8, (150, 100, 60), radius=s * 0.05, shade=0.3)
    c.poly([(cx - s * 0.2, cy - s * 0.8), (cx + s * 0.2, cy - s * 0.8), (cx + s * 0.2, cy - s * 0.35),
            (cx + s * 0.75, cy + s * 0.6), (cx + s * 0.6, cy + s * 0.85), (cx - s * 0.6, cy + s * 0.85),
            (cx - s * 0.75, cy + s * 0.6), (cx - s * 0.2, cy - s * 0.35)], glass, shade=0.2)
    c.poly([(cx - s * 0.46, cy + s * 0.1), (cx + s * 0.46, cy + s * 0.1), (cx + s * 0.72, cy + s * 0.6),
            (cx + s * 0.58, cy + s * 0.8), (cx - s * 0.58, cy + s * 0.8), (cx - s * 0.72, cy + s * 0.6)],
           (220, 60, 200), shade=0.35, line=0.5)
    c.line([(cx - s * 0.1, cy - s * 0.6), (cx - s * 0.1, cy - s * 0.3)], WHITE, s * 0.1)
    c.poly([(cx + s * 0.05, cy + s * 0.15), (cx - s * 0.15, cy + s * 0.5), (cx, cy + s * 0.5), (cx - s * 0.1, cy + s * 0.78),
            (cx + s * 0.2, cy + s * 0.4), (cx + s * 0.05, cy + s * 0.4)], (255, 240, 120), shade=0.1, line=0.4)


def bust(c, cx, cy, s):
    """The hero's head and shoulders, in his own colours."""
    look = motifs.look_of("hero", None)
    c.poly([(cx - s, cy + s), (cx - s * 0.85, cy + s * 0.35), (cx - s * 0.3, cy + s * 0.15), (cx + s * 0.3, cy + s * 0.15),
            (cx + s * 0.85, cy + s * 0.35), (cx + s, cy + s)], look["cloth"], shade=0.35)
    c.rect(cx - s * 0.18, cy - s * 0.05, cx + s * 0.18, cy + s * 0.3, look["skin"], shade=0.2)
    c.ellipse(cx - s * 0.45, cy - s * 0.85, cx + s * 0.45, cy + s * 0.15, look["skin"], shade=0.3)
    c.poly([(cx - s * 0.5, cy - s * 0.3), (cx - s * 0.45, cy - s * 0.8), (cx, cy - s * 1.0), (cx + s * 0.5, cy - s * 0.8),
            (cx + s * 0.5, cy - s * 0.45), (cx + s * 0.15, cy - s * 0.6), (cx - s * 0.3, cy - s * 0.55)], look["hair"],
           shade=0.3)
    for sgn in (-1, 1):
        c.dot(cx + sgn * s * 0.17, cy - s * 0.3, s * 0.06, look["eye"])
    c.line([(cx - s * 0.12, cy - s * 0.05), (cx + s * 0.12, cy - s * 0.05)], darker(look["skin"], 0.4), s * 0.05)
    # upward arrow: what this tab raises
    c.poly([(cx + s * 0.55, cy - s * 0.2), (cx + s * 0.95, cy - s * 0.65), (cx + s * 1.35, cy - s * 0.2),
            (cx + s * 1.1, cy - s * 0.2), (cx + s * 1.1, cy + s * 0.3), (cx + s * 0.8, cy + s * 0.3),
            (cx + s * 0.8, cy - s * 0.2)], (90, 210, 90), shade=0.2, line=0.5)


def trophy(c, cx, cy, s, col=GOLD):
    for sgn in (-1, 1):
        ring(c, cx + sgn * s * 0.7 - s * 0.3, cy - s * 0.85, cx + sgn * s * 0.7 + s * 0.3, cy - s * 0.15,
             darker(col, 0.2), s * 0.12)
    c.poly([(cx - s * 0.7, cy - s * 0.95), (cx + s * 0.7, cy - s * 0.95), (cx + s * 0.55, cy - s * 0.3),
            (cx + s * 0.15, cy + s * 0.05), (cx - s * 0.15, cy + s * 0.05), (cx - s * 0.55, cy - s * 0.3)], col,
           shade=0.4)
    c.rect(cx - s * 0.12, cy + s * 0.05, cx + s * 0.12, cy + s * 0.5, col, shade=0.3)
    c.rect(cx - s * 0.5, cy + s * 0.5, cx + s * 0.5, cy + s * 0.85, (110, 70, 40), radius=s * 0.08, shade=0.3)
    c.poly(star_points(cx, cy - s * 0.55, s * 0.28, s * 0.12), lighter(col, 0.5), shade=0.1, line=0.4)


def podium(c, cx, cy, s):
    for x, hh, col, place in ((-0.66, 0.55, (190, 196, 210), 2), (0, 0.9, GOLD, 1), (0.66, 0.4, (200, 130, 70), 3)):
        c.rect(cx + (x - 0.32) * s, cy + (0.9 - hh) * s, cx + (x + 0.32) * s, cy + 0.9 * s, col, shade=0.35)
        for k in range(place):
            c.dot(cx + x * s + (k - (place - 1) / 2) * s * 0.14, cy + (0.9 - hh + 0.18) * s, s * 0.05, DARK)
    c.poly(star_points(cx, cy - s * 0.35, s * 0.3, s * 0.13), GOLD, shade=0.2, line=0.4)


# ------------------------------------------------------------------------------------------------
# the achievements row: a gauge that fills upward and the medal of a finished one

def gauge_background(c, w, h):
    """The empty gauge: a glass tube in a gold rim, marked at each quarter of the way, with the
    trophy it fills towards standing dim at its top. Empty, it still reads as a measure: the glass
    catches the light and its marks show how far there is to go."""
    c.rect(0.5, 0.5, w - 0.5, h - 0.5, GOLD, radius=w * 0.5, shade=0.4)
    inset = w * 0.14
    glass = (58, 74, 96)
    c.rect(inset, inset, w - inset, h - inset, glass, radius=w * 0.36, shade=0.45, line=0.6)
    # the tube's roundness: dark at its edges, a long light streak down its left side
    c.rect(inset + w * 0.06, inset + w * 0.3, inset + w * 0.2, h - inset - w * 0.3, (150, 176, 206), radius=w * 0.07,
           shade=0, outline=False, alpha=150)
    c.rect(w - inset - w * 0.14, inset + w * 0.4, w - inset - w * 0.06, h - inset - w * 0.4, (20, 26, 40),
           radius=w * 0.04, shade=0, outline=False, alpha=120)
    # the marks of the way: a long one at the half, short ones at the quarters
    # (the fill is 4 points shorter than the tube and centred in it)
    top, bottom = 2.0, h - 2.0
    for k in range(1, 4):
        y = bottom - (bottom - top) * k / 4
        reach = 0.34 if k == 2 else 0.24
        c.line([(w * 0.56, y), (w * (0.56 + reach), y)], (226, 220, 196), 0.7)
        c.dot(w * 0.5, y, w * 0.045, (226, 220, 196))
    # the trophy at the goal, waiting to be filled up to
    cx, cy, s = w / 2, w * 0.5, w * 0.27
    cup = (128, 110, 76)
    c.poly([(cx - s, cy - s * 0.7), (cx + s, cy - s * 0.7), (cx + s * 0.7, cy + s * 0.1), (cx + s * 0.15, cy + s * 0.35),
            (cx - s * 0.15, cy + s * 0.35), (cx - s * 0.7, cy + s * 0.1)], cup, shade=0.3, line=0.5)
    c.rect(cx - s * 0.12, cy + s * 0.3, cx + s * 0.12, cy + s * 0.7, cup, shade=0.2, outline=False)
    c.rect(cx - s * 0.5, cy + s * 0.65, cx + s * 0.5, cy + s * 0.9, cup, shade=0.2, line=0.4)
    c.dot(cx - s * 0.35, cy - s * 0.35, s * 0.12, (190, 176, 140))


def gauge_fill(c, w, h):
    """The gauge's fill: bright gold liquid with a shine down its left side and bubbles rising
    through it (cut to the value from below)."""
    c.rect(0.4, 0.4, w - 0.4, h - 0.4, (250, 190, 50), radius=w * 0.45, shade=0.5)
    c.rect(w * 0.16, h * 0.04, w * 0.36, h * 0.96, (255, 244, 180), radius=w * 0.1, shade=0.1, outline=False,
           alpha=190)
    c.rect(w * 0.7, h * 0.08, w * 0.84, h * 0.92, (170, 104, 20), radius=w * 0.07, shade=0, outline=False, alpha=140)
    for k in range(9):
        y = h * (0.06 + 0.11 * k)
        c.circle(w * (0.62 if k % 2 else 0.5), y, w * (0.06 + 0.03 * (k % 3)), (255, 236, 150), shade=0,
                 outline=False, alpha=210)


def medal(c, w, h):
    """A finished achievement: a gold medal on a red and blue ribbon, a tick struck in it."""
    cx, cy, s = w / 2, h * 0.58, min(w, h) * 0.4
    c.poly([(cx - s * 0.7, 0), (cx - s * 0.1, 0), (cx + s * 0.25, cy - s * 0.4), (cx - s * 0.25, cy - s * 0.2)],
           (200, 50, 50), shade=0.3, line=0.5)
    c.poly([(cx + s * 0.1, 0), (cx + s * 0.7, 0), (cx + s * 0.25, cy - s * 0.2), (cx - s * 0.25, cy - s * 0.4)],
           (60, 110, 200), shade=0.3, line=0.5)
    c.circle(cx, cy, s, GOLD, shade=0.4)
    c.circle(cx, cy, s * 0.74, lighter(GOLD, 0.2), shade=0.3, line=0.5)
    tick = [(cx - s * 0.42, cy), (cx - s * 0.1, cy + s * 0.35), (cx + s * 0.45, cy - s * 0.35)]
    c.line(tick, darker(GOLD, 0.55), s * 0.34)
    c.line(tick, WHITE, s * 0.2)
