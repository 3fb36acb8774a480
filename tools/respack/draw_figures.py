"""Pictures of the skeletal figures' parts: every part drawn as the body part it names, facing right,
coloured by kind, with its joints where the figure's layout puts them (see ftc.JOINTS)."""
import math

import ftc
from motifs import look_of, tier_metal, tier_of
from paint import Canvas, darker, lighter, mix, rng

# ------------------------------------------------------------------------------------------------
# humanoid parts (cell w x h points, facing right)

def joint(role, w, h, which):
    j = ftc.joint_points(role, w, h)
    return j[which]


def draw_head(c, look, w, h, skin):
    kind = look["head"]
    skin_c = look["skin"]
    cx, cy = w * 0.48, h * 0.50
    rx, ry = w * 0.42, h * 0.40
    nx, ny = joint("head", w, h, "at")
    # neck
    c.rect(nx - w * 0.12, cy + ry * 0.5, nx + w * 0.12, ny + h * 0.04, darker(skin_c, 0.1), radius=w * 0.05)
    if kind == "knight":
        metal = look["armour"]
        c.ellipse(cx - rx, cy - ry, cx + rx, cy + ry * 1.05, metal)
        c.rect(cx - rx * 0.2, cy - ry * 0.15, cx + rx, cy + ry * 0.05, (20, 20, 24), shade=0, outline=False)
        c.poly([(cx - rx * 0.3, cy - ry), (cx + rx * 0.1, cy - ry * 1.25), (cx - rx * 0.9, cy - ry * 1.1)],
               look["trim"])
        c.line([(cx + rx * 0.3, cy + ry * 0.2), (cx + rx * 0.3, cy + ry * 0.8)], darker(metal, 0.5), 0.5)
        return
    ear = None
    if kind in ("orc", "goblin", "goblin_cap", "eldar", "zombie"):
        ear = [(cx - rx * 0.2, cy - ry * 0.1), (cx - rx * (1.2 if "goblin" in kind else 0.9), cy - ry * 0.8),
               (cx - rx * 0.5, cy + ry * 0.3)]
        c.poly(ear, darker(skin_c, 0.08))
    if kind == "bull" and look.get("bulk"):
        bull_head(c, look, w, h)
        return
    if kind == "bull":
        for s in (-1, 1):
            c.poly([(cx + s * rx * 0.3, cy - ry * 0.7), (cx + s * rx * 1.05, cy - ry * 1.2),
                    (cx + s * rx * 0.75, cy - ry * 0.55)], (232, 222, 196))
    # skull
    c.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, skin_c)
    if kind in ("ogre", "troll", "bull"):      # heavy jaw / snout forward
        c.ellipse(cx + rx * 0.05, cy + ry * 0.05, cx + rx * 1.12, cy + ry * 0.95, darker(skin_c, 0.05))
    elif kind in ("goblin", "goblin_cap"):       # long nose
        c.poly([(cx + rx * 0.6, cy - ry * 0.1), (cx + rx * 1.15, cy + ry * 0.25), (cx + rx * 0.6, cy + ry * 0.3)],
               darker(skin_c, 0.05))
    # hair, fur, caps
    if kind == "human":
        c.poly([(cx - rx * 1.02, cy + ry * 0.1), (cx - rx * 0.9, cy - ry * 0.75), (cx - rx * 0.1, cy - ry * 1.08),
                (cx + rx * 0.8, cy - ry * 0.75), (cx + rx * 0.55, cy - ry * 0.4), (cx - rx * 0.3, cy - ry * 0.45),
                (cx - rx * 0.55, cy + ry * 0.2)], look["hair"])
    elif kind == "eldar":
        c.poly([(cx - rx * 1.05, cy + ry * 1.1), (cx - rx * 1.0, cy - ry * 0.7), (cx - rx * 0.1, cy - ry * 1.08),
                (cx + rx * 0.85, cy - ry * 0.6), (cx + rx * 0.3, cy - ry * 0.45), (cx - rx * 0.5, cy + ry * 1.1)],
               look["hair"])
    elif kind == "yeti":
        for k in range(5):
            a = math.radians(200 + k * 35)
            c.circle(cx + math.cos(a) * rx * 0.85, cy + math.sin(a) * ry * 0.85, rx * 0.3, lighter(skin_c, 0.1),
                     outline=False)
        c.ellipse(cx - rx * 0.05, cy - ry * 0.35, cx + rx * 0.95, cy + ry * 0.6, (150, 170, 200))
    elif kind == "goblin_cap":
        c.poly([(cx - rx * 1.05, cy - ry * 0.2), (cx - rx * 0.6, cy - ry * 1.05), (cx + rx * 0.6, cy - ry * 1.05),
                (cx + rx * 1.25, cy - ry * 0.25)], (190, 60, 40))
    # face: eye, brow, mouth on the right side
    ex, ey = cx + rx * 0.45, cy - ry * 0.1
    er = max(rx, ry) * 0.2
    if kind == "skull":
        c.ellipse(ex - er * 1.3, ey - er * 1.2, ex + er * 1.1, ey + er * 1.2, (30, 26, 30), shade=0, outline=False)
        c.poly([(cx + rx * 0.8, cy + ry * 0.2), (cx + rx * 0.95, cy + ry * 0.45), (cx + rx * 0.7, cy + ry * 0.45)],
               (40, 36, 40), shade=0, outline=False)
        for k in range(3):
            x = cx + rx * (0.25 + 0.22 * k)
            c.line([(x, cy + ry * 0.6), (x, cy + ry * 0.85)], (60, 56, 56), 0.4)
        return
    c.ellipse(ex - er, ey - er, ex + er, ey + er, (250, 250, 246), shade=0.1, line=0.6)
    c.dot(ex + er * 0.35, ey + er * 0.1, er * 0.5, look["eye"])
    c.line([(ex - er * 1.3, ey - er * 1.4), (ex + er * 1.2, ey - er * 1.1 - (er * 0.5 if kind != "human" else 0))],
           darker(skin_c, 0.6), max(0.4, er * 0.45))
    mx, my = cx + rx * 0.55, cy + ry * 0.5
    c.line([(mx - rx * 0.3, my), (mx + rx * 0.3, my - ry * 0.05)], darker(skin_c, 0.6), max(0.35, er * 0.3))
    if kind in ("orc", "ogre", "troll"):
        c.poly([(mx + rx * 0.05, my), (mx + rx * 0.15, my - ry * 0.35), (mx + rx * 0.25, my)], (245, 240, 220),
               shade=0, line=0.5)
    if kind == "zombie":
        c.line([(cx - rx * 0.2, cy - ry * 0.6), (cx + rx * 0.1, cy - ry * 0.2)], (120, 40, 40), 0.5)
    if skin and skin.startswith("Ragdoll"):
        c.line([(ex - er, ey - er), (ex + er, ey + er)], (30, 30, 30), er * 0.5)
        c.line([(ex - er, ey + er), (ex + er, ey - er)], (30, 30, 30), er * 0.5)


def bull_head(c, look, w, h):
    """The minotaur's head, as big as its frame allows: a broad skull under a dark mane, horns
    sweeping out to the frame's top corners, a heavy muzzle with a ring through it, a red eye."""
    hide = look["skin"]
    horn = (236, 226, 200)
    nx, ny = joint("head", w, h, "at")
    c.rect(nx - w * 0.2, h * 0.6, nx + w * 0.2, ny + h * 0.05, darker(hide, 0.15), radius=w * 0.06)
    for s in (-1, 1):
        root = w * 0.5 + s * w * 0.2
        tip = w * 0.5 + s * w * 0.49
        c.poly([(root - w * 0.1, h * 0.3), (w * 0.5 + s * w * 0.42, h * 0.22), (tip, h * 0.01),
                (w * 0.5 + s * w * 0.32, h * 0.16), (root + s * w * 0.06, h * 0.2)], horn, line=0.6)
        c.line([(w * 0.5 + s * w * 0.36, h * 0.2), (w * 0.5 + s * w * 0.4, h * 0.14)], darker(horn, 0.3), 0.4)
    c.ellipse(w * 0.04, h * 0.18, w * 0.94, h * 0.86, hide)
    # the mane over the brow and down the back of the head
    c.poly([(w * 0.04, h * 0.5), (w * 0.1, h * 0.22), (w * 0.4, h * 0.12), (w * 0.7, h * 0.2), (w * 0.56, h * 0.34),
            (w * 0.3, h * 0.36), (w * 0.22, h * 0.7)], darker(hide, 0.45), line=0.5)
    # the muzzle forward, nostrils and a gold ring
    c.ellipse(w * 0.44, h * 0.46, w * 1.0, h * 0.9, lighter(hide, 0.12))
    c.dot(w * 0.84, h * 0.6, w * 0.04, (40, 24, 20))
    c.dot(w * 0.94, h * 0.62, w * 0.035, (40, 24, 20))
    ring = [(w * 0.88 + math.cos(a) * w * 0.08, h * 0.75 + math.sin(a) * h * 0.08) for a in
            (math.pi * k / 8 for k in range(17))]
    c.line(ring, (222, 176, 64), 0.7)
    c.line([(w * 0.58, h * 0.8), (w * 0.8, h * 0.78)], darker(hide, 0.6), 0.5)
    # a narrow angry red eye under a heavy brow
    c.ellipse(w * 0.56, h * 0.36, w * 0.7, h * 0.46, (250, 220, 200), shade=0.1, line=0.5)
    c.dot(w * 0.65, h * 0.41, w * 0.04, (200, 30, 20))
    c.line([(w * 0.5, h * 0.33), (w * 0.74, h * 0.38)], darker(hide, 0.7), 0.9)


def draw_helmet(c, w, h, n, metal):
    """A helmet over the head, varying by tier."""
    cx, cy = w * 0.48, h * 0.50
    rx, ry = w * 0.42, h * 0.40
    shape = (n - 1) % 4
    c.poly([(cx - rx * 1.08, cy + ry * 0.05), (cx - rx * 1.02, cy - ry * 0.6), (cx - rx * 0.4, cy - ry * 1.12),
            (cx + rx * 0.5, cy - ry * 1.12), (cx + rx * 1.06, cy - ry * 0.55), (cx + rx * 1.06, cy - ry * 0.25),
            (cx - rx * 0.2, cy - ry * 0.3), (cx - rx * 0.55, cy + ry * 0.35)], metal)
    if shape == 1:      # nose guard
        c.rect(cx + rx * 0.62, cy - ry * 0.35, cx + rx * 0.8, cy + ry * 0.25, metal, line=0.6)
    elif shape == 2:    # horns
        for s in (0,):
            c.poly([(cx - rx * 0.2 + s, cy - ry * 0.95), (cx - rx * 0.9, cy - ry * 1.45), (cx - rx * 0.55,
                    cy - ry * 0.8)], (236, 226, 200))
    elif shape == 3:    # crest
        c.poly([(cx - rx * 0.8, cy - ry * 0.95), (cx, cy - ry * 1.5), (cx + rx * 0.5, cy - ry * 1.05)],
               (200, 40, 40) if n < 5 else (60, 120, 220))
    if n >= 5:
        c.line([(cx - rx * 0.9, cy - ry * 0.35), (cx + rx * 1.0, cy - ry * 0.35)], (240, 210, 90), 0.7)


def draw_torso(c, look, w, h, skin, figure):
    n = tier_of(skin)
    cloth = look["cloth"]
    nk = ftc.joint_points("torso", w, h)
    neck, hip = nk["neck"], nk["hip"]
    armoured = skin and skin.startswith("Armor")
    if armoured:
        cloth = tier_metal(n + 1)
    elif skin and skin.startswith("Outfit") and figure != "hero":
        cloth = mix(look["cloth"], look["armour"], 0.5 + 0.25 * n)
    elif skin and skin.startswith("chieftain"):
        cloth = look["trim"]
    elif skin and skin.startswith("coachman"):
        cloth = (60, 40, 90)
    if look.get("bones") and not armoured:
        bone = look["skin"]
        c.rect(w * 0.44, h * 0.02, w * 0.56, h * 0.98, bone, radius=w * 0.05)
        for k in range(4):
            y = h * (0.18 + 0.17 * k)
            c.poly([(w * 0.12, y + h * 0.04), (w * 0.5, y - h * 0.02), (w * 0.9, y + h * 0.04),
                    (w * 0.88, y + h * 0.1), (w * 0.5, y + h * 0.05), (w * 0.14, y + h * 0.1)], bone, line=0.7)
        if skin and skin.startswith("Outfit"):
            c.poly([(w * 0.08, h * 0.05), (w * 0.92, h * 0.05), (w * 0.8, h * 0.45), (w * 0.2, h * 0.45)],
                   mix(look["cloth"], (120, 120, 128), 0.5))
        return
    if look.get("bulk") and not armoured:
        bull_torso(c, look, w, h)
        return
    # trunk: shoulders wide at the top, narrower waist
    c.poly([(w * 0.06, h * 0.14), (w * 0.3, h * 0.02), (w * 0.72, h * 0.02), (w * 0.96, h * 0.16),
            (w * 0.86, h * 0.98), (w * 0.14, h * 0.98)], cloth)
    if figure == "hero" and not armoured:
        # steel breastplate over the blue tunic
        c.poly([(w * 0.42, h * 0.1), (w * 0.92, h * 0.2), (w * 0.82, h * 0.7), (w * 0.5, h * 0.78)],
               look["armour"], line=0.7)
        c.line([(w * 0.5, h * 0.22), (w * 0.8, h * 0.3)], lighter(look["armour"], 0.5), 0.6)
    elif armoured:
        c.poly([(w * 0.3, h * 0.1), (w * 0.94, h * 0.2), (w * 0.84, h * 0.8), (w * 0.35, h * 0.85)],
               lighter(cloth, 0.15), line=0.7)
        if n >= 3:
            c.circle(w * 0.66, h * 0.42, min(w, h) * 0.1, (240, 210, 90) if n < 6 else (120, 220, 250), line=0.6)
        if n >= 5:
            c.rect(w * 0.1, h * 0.02, w * 0.5, h * 0.2, lighter(cloth, 0.3), radius=h * 0.05)
    elif look["head"] in ("orc", "ogre", "troll", "goblin", "goblin_cap", "bull"):
        c.line([(w * 0.15, h * 0.1), (w * 0.85, h * 0.85)], look["cloth2"], max(0.8, w * 0.1))
    elif look["head"] == "yeti":
        for k in range(6):
            r = rng("fur", k)
            c.circle(w * r.uniform(0.2, 0.8), h * r.uniform(0.2, 0.8), w * 0.12, lighter(cloth, 0.1), outline=False)
    elif look["head"] == "knight":
        c.poly([(w * 0.4, h * 0.05), (w * 0.6, h * 0.05), (w * 0.6, h * 0.95), (w * 0.4, h * 0.95)],
               look["trim"], line=0.6)
    if skin and skin.startswith("coachman"):
        for k in range(3):
            c.dot(w * 0.7, h * (0.3 + 0.2 * k), min(w, h) * 0.05, (230, 200, 80))
    # belt
    c.rect(w * 0.12, h * 0.86, w * 0.88, h * 0.98, look["cloth2"], line=0.7)
    c.rect(w * 0.62, h * 0.85, w * 0.74, h * 0.99, look["trim"], line=0.5)


def bull_torso(c, look, w, h):
    """The minotaur's trunk filling its frame: a barrel chest under a hump of muscle, fur at the
    neck, a leather harness with an iron ring, a broad belt."""
    hide = look["skin"]
    c.poly([(0, h * 0.2), (w * 0.12, h * 0.02), (w * 0.5, 0), (w * 0.88, h * 0.02), (w, h * 0.2), (w * 0.98, h * 0.6),
            (w * 0.9, h * 0.98), (w * 0.1, h * 0.98), (w * 0.02, h * 0.6)], hide)
    c.ellipse(w * 0.02, h * 0.0, w * 0.52, h * 0.3, darker(hide, 0.35), line=0.5)
    # the chest's muscles, lit from above
    for x0 in (0.5, 0.72):
        c.ellipse(w * (x0 - 0.02), h * 0.18, w * (x0 + 0.24), h * 0.44, lighter(hide, 0.1), shade=0.35, line=0.5)
    for k in range(3):
        y = h * (0.52 + 0.1 * k)
        c.line([(w * 0.6, y), (w * 0.82, y)], darker(hide, 0.35), 0.5)
    strap = look["cloth2"]
    c.line([(w * 0.1, h * 0.06), (w * 0.9, h * 0.8)], darker(strap, 0.1), max(0.9, w * 0.12))
    c.line([(w * 0.1, h * 0.06), (w * 0.9, h * 0.8)], strap, max(0.6, w * 0.07))
    c.circle(w * 0.48, h * 0.41, w * 0.08, (130, 130, 140), line=0.5)
    c.rect(w * 0.04, h * 0.84, w * 0.96, h * 0.98, look["cloth"], line=0.7)
    c.rect(w * 0.58, h * 0.83, w * 0.76, h * 0.99, (130, 130, 140), line=0.5)


def draw_ass(c, look, w, h, skin):
    armoured = skin and skin.startswith("Armor")
    col = tier_metal(tier_of(skin) + 1) if armoured else look["trousers"]
    if look.get("bones") and not armoured:
        c.ellipse(w * 0.15, h * 0.1, w * 0.85, h * 0.95, look["skin"], line=0.7)
        c.ellipse(w * 0.4, h * 0.35, w * 0.6, h * 0.65, (40, 36, 40), shade=0, outline=False)
        return
    c.poly([(w * 0.08, h * 0.05), (w * 0.92, h * 0.05), (w * 0.96, h * 0.95), (w * 0.04, h * 0.95)], col)
    c.rect(w * 0.04, h * 0.02, w * 0.96, h * 0.3, look["cloth2"] if not armoured else darker(col, 0.2), line=0.7)
    if armoured:
        for k in range(3):
            x = w * (0.2 + 0.3 * k)
            c.line([(x, h * 0.35), (x, h * 0.9)], darker(col, 0.35), 0.5)


def draw_limb(c, colour, w, h, role, look, cuff=None):
    j = ftc.joint_points(role, w, h)
    (ax, ay), (bx, by) = j["at"], j["end"]
    r = j["r"]
    if look.get("bones"):
        c.capsule(ax, ay, bx, by, r * 0.5, look["skin"])
        c.circle(ax, ay, r * 0.75, look["skin"], line=0.7)
        c.circle(bx, by, r * 0.7, look["skin"], line=0.7)
        return
    if look.get("bulk"):
        r = 0.5 * w - 0.3
    c.capsule(ax, ay, bx, by, r, colour)
    if look.get("bulk") and role in ("thigh", "arm"):
        c.line([(ax + r * 0.3, ay + r * 0.6), (bx + r * 0.35, by - r * 0.6)], lighter(colour, 0.25), max(0.4, r * 0.3))
    if cuff:
        c.rect(ax - r * 1.05, by - r * 0.6, ax + r * 1.05, by + r * 0.2, cuff, line=0.6)


def draw_leg(c, look, w, h, skin):
    j = ftc.joint_points("leg", w, h)
    (ax, ay), (bx, by) = j["at"], j["end"]
    r = j["r"]
    boots = look["boots"]
    n = tier_of(skin)
    if skin and skin.startswith("Boots"):
        boots = [(104, 72, 46), (70, 52, 40), (150, 110, 70), (170, 178, 194), (60, 60, 72), (214, 176, 70),
                 (120, 40, 40), (90, 200, 220)][(n - 1) % 8]
    if look.get("bones"):
        c.capsule(ax, ay, bx, by - r, r * 0.5, look["skin"])
        c.circle(ax, ay, r * 0.75, look["skin"], line=0.7)
        c.poly([(bx - r * 0.8, by - r * 1.2), (w * 0.98, h * 0.92), (w * 0.96, h * 0.995), (bx - r * 0.9,
                h * 0.995)], look["skin"], line=0.7)
        return
    if look.get("bulk") and not (skin and skin.startswith("Boots")):
        bull_leg(c, look, w, h)
        return
    c.capsule(ax, ay, bx, by - r * 0.8, r, look["trousers"])
    # boot: shaft and a foot pointing forward, sole on the cell's bottom
    top = by - r * 2.6
    c.poly([(bx - r * 1.1, top), (bx + r * 1.1, top), (bx + r * 1.15, h * 0.78), (w * 0.98, h * 0.84),
            (w * 0.99, h * 0.995), (bx - r * 1.15, h * 0.995)], boots)
    c.rect(bx - r * 1.15, h * 0.93, w * 0.99, h * 0.995, darker(boots, 0.45), shade=0, line=0.5)
    if n >= 4:
        c.rect(bx - r * 1.15, top, bx + r * 1.15, top + r * 0.7, lighter(boots, 0.3), line=0.5)


def bull_leg(c, look, w, h):
    """The minotaur's lower leg: a thick shank of hide down to a cloven hoof on the ground."""
    j = ftc.joint_points("leg", w, h)
    (ax, ay), (bx, by) = j["at"], j["end"]
    r = 0.45 * w
    hide = look["skin"]
    c.capsule(ax, ay, bx, by - r * 0.6, r, hide)
    c.rect(bx - r * 1.1, by - r * 1.2, bx + r * 1.1, by - r * 0.4, darker(hide, 0.4), radius=r * 0.3, line=0.5)
    hoof = (44, 34, 30)
    c.poly([(bx - r * 1.1, by - r * 0.5), (bx + r * 1.2, by - r * 0.5), (w * 0.99, h * 0.9), (w * 0.98, h * 0.995),
            (bx - r * 1.15, h * 0.995)], hoof)
    c.line([(w * 0.78, h * 0.88), (w * 0.74, h * 0.995)], lighter(hoof, 0.4), 0.5)


def draw_forearm(c, look, w, h, skin):
    j = ftc.joint_points("forearm", w, h)
    (ax, ay), (bx, by) = j["at"], j["end"]
    r = j["r"]
    sleeve = look["cloth"] if not look.get("bones") else look["skin"]
    hand = look["skin"]
    glove = None
    if skin and skin.startswith("Gloves"):
        n = tier_of(skin)
        glove = [(120, 84, 52), (90, 64, 44), (170, 178, 194), (214, 176, 70), (60, 60, 72), (160, 40, 40),
                 (80, 150, 210), (230, 230, 240)][(n - 1) % 8]
    if look.get("bones"):
        c.capsule(ax, ay, bx, by, r * 0.45, hand)
        c.circle(ax, ay, r * 0.7, hand, line=0.7)
        c.circle(bx, by, r * 0.85, hand, line=0.7)
        return
    c.capsule(ax, ay, bx, by, r * 0.9, sleeve if not glove else glove)
    if glove:
        c.rect(ax - r * 1.1, by - r * 2.0, ax + r * 1.1, by - r * 1.2, lighter(glove, 0.25), line=0.6)
    # the fist around the hand joint
    c.circle(bx, by, r * 1.05, glove or hand)
    c.line([(bx - r * 0.4, by - r * 0.2), (bx + r * 0.6, by - r * 0.2)], darker(glove or hand, 0.4), 0.4)


def draw_arm(c, look, w, h, skin):
    sleeve = look["cloth"] if not look.get("bulk") else look["skin"]
    if skin and skin.startswith("Armor"):
        sleeve = tier_metal(tier_of(skin) + 1)
    draw_limb(c, sleeve, w, h, "arm", look)
    if not look.get("bones"):
        j = ftc.joint_points("arm", w, h)
        ax, ay = j["at"]
        r = j["r"]
        pad = look["armour"] if look["head"] in ("human", "knight") else look["cloth2"]
        if look.get("bulk"):
            # a spiked iron band round the shoulder's muscle
            band_y = ay + r * 1.2
            c.rect(0.3, band_y, w - 0.3, band_y + r * 0.7, (110, 110, 120), radius=r * 0.2, line=0.5)
            c.poly([(w * 0.35, band_y), (w * 0.5, band_y - r * 0.8), (w * 0.65, band_y)], (180, 180, 190), line=0.4)
            return
        c.ellipse(ax - r * 1.2, ay - r * 1.1, ax + r * 1.2, ay + r * 0.9, pad, line=0.7)


def draw_weapon(c, look, w, h, skin, part):
    j = ftc.joint_points("weapon", w, h)
    gx, gy = j["at"]
    kind = look["weapon"]
    n = tier_of(skin)
    metal = tier_metal(n) if n else look["metal"]
    if part.endswith("_mace") or kind in ("mace", "club", "axe"):
        kind = {"Troll": "club", "Yeti": "club", "Minotaur": "axe"}.get(kind, kind) if kind != "mace" else "mace"
    if "spear" in part:
        kind = "spear"
    if "sting" in part:
        c.poly([(0, h * 0.5), (w, h * 0.15), (w, h * 0.85)], (40, 36, 30))
        return
    r = w * 0.18
    if kind == "spear":
        c.rect(gx - w * 0.12, h * 0.18, gx + w * 0.12, h * 0.98, look["grip"], line=0.6)
        c.poly([(gx, 0.2), (gx + w * 0.45, h * 0.14), (gx + w * 0.2, h * 0.22), (gx - w * 0.2, h * 0.22),
                (gx - w * 0.45, h * 0.14)], metal)
        return
    if kind in ("mace", "club"):
        hr = w * 0.48
        c.rect(gx - w * 0.16, h * 0.02 + hr * 2.0, gx + w * 0.16, h * 0.98, look["grip"], line=0.6)
        head = metal if kind == "mace" else (120, 86, 56)
        c.ellipse(gx - hr, h * 0.02, gx + hr, h * 0.02 + hr * 2.4, head)
        if kind == "mace" or n:
            for k in range(5):
                y = h * 0.04 + hr * 0.5 * k
                c.poly([(gx + hr * 0.8, y), (gx + hr * 1.08, y + hr * 0.15), (gx + hr * 0.8, y + hr * 0.3)],
                       lighter(metal, 0.2), line=0.5)
        return
    if kind == "axe":
        c.rect(gx - w * 0.12, h * 0.05, gx + w * 0.12, h * 0.98, look["grip"], line=0.6)
        c.poly([(gx, h * 0.08), (w * 0.98, h * 0.02), (w * 0.98, h * 0.3), (gx, h * 0.24)], metal)
        return
    # swords: blade up from the guard, grip in the hand, pommel below
    guard_y = gy - h * 0.08
    bw = w * (0.34 if kind in ("sword", "longsword") else 0.5)
    if kind == "cleaver":
        c.poly([(gx - bw * 0.6, guard_y), (gx - bw * 0.6, h * 0.1), (gx + bw * 0.9, h * 0.02),
                (gx + bw * 0.7, guard_y)], metal)
    else:
        wide = 1.0 + 0.08 * (n % 4)
        c.poly([(gx - bw * wide, guard_y), (gx - bw * wide, h * 0.1), (gx, 0.3), (gx + bw * wide, h * 0.1),
                (gx + bw * wide, guard_y)], metal)
        c.line([(gx, h * 0.1), (gx, guard_y)], lighter(metal, 0.5), max(0.3, bw * 0.3))
    gc = look["trim"] if n < 4 else tier_metal(n + 3)
    c.rect(gx - w * 0.48, guard_y - h * 0.01, gx + w * 0.48, guard_y + h * 0.025, gc, line=0.5)
    c.rect(gx - r, guard_y + h * 0.02, gx + r, gy + h * 0.07, look["grip"], shade=0.1, line=0.5)
    c.circle(gx, gy + h * 0.085, w * 0.22, gc, line=0.5)


# ------------------------------------------------------------------------------------------------
# parts of the other figures

def draw_free_part(c, figure, part, role, w, h, skin):
    name = part
    if figure == "gargoyle":
        stone = (124, 128, 136) if not (skin or "").startswith("chieftain") else (150, 120, 80)
        if "wing" in name:
            broken = (skin or "").startswith("BrokenWings")
            pts = [(w * 0.95, h * 0.9), (w * 0.1, h * 0.05), (w * 0.3, h * 0.55), (w * 0.05, h * 0.5),
                   (w * 0.35, h * 0.85)]
            if broken:
                pts = [(w * 0.95, h * 0.9), (w * 0.45, h * 0.35), (w * 0.5, h * 0.7), (w * 0.55, h * 0.9)]
            c.poly(pts, (96, 90, 104))
            return
        if role == "head":
            c.ellipse(w * 0.05, h * 0.1, w * 0.95, h * 0.95, stone)
            c.poly([(w * 0.2, h * 0.2), (w * 0.1, 0.2), (w * 0.4, h * 0.15)], stone)
            c.dot(w * 0.7, h * 0.45, w * 0.1, (240, 80, 40))
            return
        c.ellipse(w * 0.05, h * 0.05, w * 0.95, h * 0.95, stone)
        c.line([(w * 0.3, h * 0.7), (w * 0.7, h * 0.75)], darker(stone, 0.4), 0.6)
        return
    if figure in ("wasp_big", "wasp_small"):
        yellow, black = (240, 200, 40), (36, 30, 30)
        if (skin or "").startswith("chieftain"):
            yellow = (240, 120, 40)
        elif (skin or "").startswith("Outfit"):
            yellow = mix(yellow, (200, 230, 60), 0.3 * tier_of(skin))
        if role == "head":
            c.ellipse(w * 0.05, h * 0.05, w * 0.95, h * 0.95, black)
            c.ellipse(w * 0.45, h * 0.15, w * 0.9, h * 0.6, (200, 40, 40), line=0.5)
            return
        c.ellipse(w * 0.03, h * 0.08, w * 0.97, h * 0.92, yellow)
        for k in range(3 if role == "ass" else 2):
            x = w * (0.25 + 0.25 * k)
            c.rect(x - w * 0.07, h * 0.12, x + w * 0.07, h * 0.88, black, shade=0.1, outline=False)
        return
    if figure == "wasp_wings":
        c.ellipse(w * 0.02, h * 0.05, w * 0.98, h * 0.95, (210, 236, 250), alpha=190, line=0.6)
        c.line([(w * 0.1, h * 0.5), (w * 0.9, h * 0.4)], (150, 180, 200), 0.4)
        return
    if figure == "bow":
        if "string" in name:
            c.rect(w * 0.25, 0, w * 0.75, h, (230, 230, 220), shade=0.4, line=0.3)
            return
        c.poly([(w * 0.2, h * 0.02), (w * 0.95, h * 0.3), (w * 0.95, h * 0.7), (w * 0.2, h * 0.98),
                (w * 0.45, h * 0.7), (w * 0.5, h * 0.3)], (110, 70, 40))
        return
    if figure == "electric_eye":
        purple = (128, 70, 160)
        if name.endswith("_head"):
            # it looks left, at the hero it flies ahead of (its ray goes that way)
            c.ellipse(w * 0.04, h * 0.04, w * 0.96, h * 0.96, purple)
            c.ellipse(w * 0.18, h * 0.2, w * 0.78, h * 0.8, (250, 248, 236))
            c.ellipse(w * 0.26, h * 0.34, w * 0.58, h * 0.66, (60, 170, 230))
            c.dot(w * 0.4, h * 0.5, w * 0.08, (10, 10, 20))
            return
        if name.endswith("_jaw"):
            c.poly([(w * 0.02, h * 0.05), (w * 0.98, h * 0.05), (w * 0.8, h * 0.95), (w * 0.2, h * 0.95)], purple)
            for k in range(5):
                x = w * (0.15 + 0.17 * k)
                c.poly([(x, h * 0.05), (x + w * 0.08, h * 0.5), (x + w * 0.16, h * 0.05)], (245, 240, 220),
                       line=0.4)
            return
        if "feeler" in name:
            end = name.endswith("_end")
            c.circle(w / 2, h / 2, w * 0.45, (150, 90, 180) if not end else (120, 220, 255))
            if end:
                c.dot(w / 2, h / 2, w * 0.18, (255, 255, 255))
            return
        c.glow(w / 2, h / 2, w / 2, h / 2, (170, 220, 255))
        c.glow(w / 2, h / 2, w / 4, h / 4, (255, 255, 255))
        return
    if figure in ("scorpion", "scorpion_legs"):
        shell = (150, 58, 40)
        if "claw_up" in name or "claw_down" in name:
            up = "claw_up" in name
            pts = [(0, h * 0.5), (w * 0.6, h * (0.0 if up else 1.0)), (w, h * 0.5), (w * 0.5, h * 0.5)]
            c.poly(pts, shell if "back" not in name else darker(shell, 0.25))
            return
        if "claw_base" in name:
            c.ellipse(0, h * 0.1, w, h * 0.9, shell if "back" not in name else darker(shell, 0.25))
            return
        if "tail" in name:
            for k in range(5):
                y = h * (0.85 - 0.17 * k)
                c.ellipse(w * 0.1, y - h * 0.1, w * 0.9, y + h * 0.1, shell)
            c.poly([(w * 0.5, 0), (w * 0.95, h * 0.12), (w * 0.5, h * 0.15)], (240, 220, 120))
            return
        if "leg" in name and "torso" not in name:
            c.poly([(w * 0.3, 0), (w * 0.8, 0), (w * 0.6, h), (w * 0.4, h)], darker(shell, 0.2))
            return
        if "legs_torso" in name:
            c.rect(0, 0, w, h, darker(shell, 0.1), radius=h * 0.4)
            return
        c.ellipse(w * 0.02, h * 0.05, w * 0.98, h * 0.95, shell)
        c.dot(w * 0.78, h * 0.35, w * 0.05, (250, 230, 80))
        c.dot(w * 0.66, h * 0.3, w * 0.05, (250, 230, 80))
        for k in range(3):
            c.line([(w * (0.2 + 0.18 * k), h * 0.15), (w * (0.25 + 0.18 * k), h * 0.85)], darker(shell, 0.35),
                   0.5)
        return
    if figure == "blood":
        r = rng(name)
        for _ in range(3):
            x, y = w * r.uniform(0.3, 0.7), h * r.uniform(0.3, 0.7)
            c.circle(x, y, w * r.uniform(0.15, 0.3), (190, 20, 24), shade=0.3, line=0.5)
        return
    if figure == "lightning_effect":
        if "bolt" in name:
            r = rng(name)
            pts = [(w * 0.5, 0)]
            for k in range(1, 8):
                pts.append((w * (0.5 + r.uniform(-0.4, 0.4)), h * k / 8))
            pts.append((w * 0.5, h))
            c.line(pts, (170, 210, 255), w * 0.5, alpha=200)
            c.line(pts, (250, 252, 255), w * 0.18)
            return
        c.glow(w / 2, h / 2, w / 2, h / 2, (150, 200, 255))
        return
    return False


def draw_part(figure, skin, role, part, w, h, scale):
    """The picture of one part frame, or None when this module does not draw that figure."""
    c = Canvas(w, h, scale)
    look = look_of(figure, skin)
    skin = skin.rsplit("/", 1)[-1] if skin else skin
    if role in ftc.BACK:
        # the far-side limbs: the near ones in the body's shadow
        role = ftc.BACK[role]
        look = {k: (darker(v, 0.22) if isinstance(v, tuple) and len(v) == 3 else v) for k, v in look.items()}
    humanoid = figure in ("hero", "orc", "ogre", "goblin", "darknight")
    done = True
    if humanoid and role == "head":
        draw_head(c, look, w, h, skin)
        if skin and skin.startswith("Helmet"):
            draw_helmet(c, w, h, tier_of(skin), tier_metal(tier_of(skin) + 1))
        elif skin and skin.startswith("Outfit") and figure != "hero":
            draw_helmet(c, w, h, tier_of(skin) + 1, mix(look["armour"], (90, 90, 96), 0.4))
    elif humanoid and role == "torso":
        draw_torso(c, look, w, h, skin, figure)
    elif humanoid and role == "ass":
        draw_ass(c, look, w, h, skin)
    elif humanoid and role == "thigh":
        draw_limb(c, look["trousers"], w, h, "thigh", look)
    elif humanoid and role == "leg":
        draw_leg(c, look, w, h, skin)
    elif humanoid and role == "arm":
        draw_arm(c, look, w, h, skin)
    elif humanoid and role == "forearm":
        draw_forearm(c, look, w, h, skin)
    elif humanoid and role == "weapon":
        draw_weapon(c, look, w, h, skin, part)
    elif figure == "goblin" and part.endswith("_trap"):
        c.circle(w / 2, h / 2, w * 0.42, (60, 56, 60))
        c.line([(w * 0.6, h * 0.2), (w * 0.85, 0)], (180, 140, 80), 0.6)
    elif figure == "goblin" and part.endswith("_cigarette"):
        c.rect(0, h * 0.1, w, h * 0.9, (240, 236, 220), line=0.4)
        c.rect(w * 0.8, h * 0.1, w, h * 0.9, (240, 90, 40), outline=False)
    elif figure == "ogre" and part.endswith("_shafts"):
        # the two poles from the cart to the ogre who pulls it, the far one in the near one's shadow
        c.rect(0, h * 0.05, w, h * 0.45, (96, 66, 40), line=0.4)
        c.rect(0, h * 0.55, w, h * 0.95, (130, 92, 56), line=0.4)
    elif figure == "ogre" and part.endswith("_coach"):
        # the carriage the goblins ride: a plank box on two wheels, the coachman's bench at its
        # front (the left end, by the ogre, who faces left until the figure is turned)
        c.rect(w * 0.02, 0, w * 0.16, h * 0.5, (100, 70, 44))
        c.rect(w * 0.04, h * 0.24, w * 0.96, h * 0.66, (120, 84, 50), radius=h * 0.05)
        c.rect(0, h * 0.2, w, h * 0.3, (150, 110, 70))
        for x in (0.27, 0.73):
            c.circle(w * x, h * 0.76, h * 0.22, (70, 50, 35))
            c.dot(w * x, h * 0.76, h * 0.06, (170, 150, 120))
    else:
        done = draw_free_part(c, figure, part, role, w, h, skin) is not False
    return c.finish() if done else None
