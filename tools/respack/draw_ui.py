"""Pictures of the interface sheets (ui, splash, mainmenu, adventure), the intro story parts and the
particle texture: framed buttons with icons for their meaning, panels, bars, the map, the splash."""
import math
import re

from PIL import ImageFont

from paint import Canvas, darker, lighter, regular, rng, star_points
import draw_icons
import draw_map
import draw_scenes
import draw_story
import motifs
from motifs import BLUE, DARK, FRAME, GOLD, GREEN, RED, WHITE

PANEL = (236, 222, 190)
# The inside of the menu frames: every text the game writes on a panel is white or light grey, so
# the inside is a dark leather that they read on.
PANEL_INSIDE = (70, 48, 36)
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def button_base(c, w, h, col, pressed):
    """A framed round-cornered button: gold rim, coloured face, lighter when pressed."""
    face = lighter(col, 0.25) if pressed else col
    rad = min(w, h) * 0.3
    c.rect(0.3, 0.3, w - 0.3, h - 0.3, GOLD, radius=rad, shade=0.35)
    k = min(w, h) * 0.1
    c.rect(k, k, w - k, h - k, face, radius=rad * 0.7, shade=0.35, line=0.8)
    c.rect(k * 1.8, k * 1.5, w - k * 1.8, h * 0.42, lighter(face, 0.25), radius=rad * 0.5, shade=0.2,
           outline=False, alpha=140)


def icon(c, kind, cx, cy, s, col=WHITE):
    """An icon of a button's meaning, centred, s = half its size."""
    o = {"line": 0.7}
    if kind in ("play", "resume", "skip", "accept_arrow", "right", "up", "down", "left"):
        turn = {"up": -90, "down": 90, "left": 180}.get(kind, 0)
        pts = [(s * 0.9, 0), (-s * 0.6, -s * 0.8), (-s * 0.6, s * 0.8)]
        a = math.radians(turn)
        pts = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts]
        c.poly(pts, col, shade=0.1, **o)
        if kind == "skip":
            c.rect(cx + s * 0.7, cy - s * 0.8, cx + s * 1.0, cy + s * 0.8, col, shade=0.1, **o)
    elif kind == "pause":
        c.rect(cx - s * 0.7, cy - s * 0.8, cx - s * 0.2, cy + s * 0.8, col, shade=0.1, **o)
        c.rect(cx + s * 0.2, cy - s * 0.8, cx + s * 0.7, cy + s * 0.8, col, shade=0.1, **o)
    elif kind == "back":
        c.poly([(cx - s, cy), (cx - s * 0.1, cy - s * 0.8), (cx - s * 0.1, cy - s * 0.3), (cx + s * 0.9, cy - s * 0.3),
                (cx + s * 0.9, cy + s * 0.3), (cx - s * 0.1, cy + s * 0.3), (cx - s * 0.1, cy + s * 0.8)], col,
               shade=0.1, **o)
    elif kind == "accept":
        c.line([(cx - s * 0.7, cy), (cx - s * 0.15, cy + s * 0.6), (cx + s * 0.8, cy - s * 0.6)], darker(col, 0.5),
               s * 0.5)
        c.line([(cx - s * 0.7, cy), (cx - s * 0.15, cy + s * 0.6), (cx + s * 0.8, cy - s * 0.6)], col, s * 0.32)
    elif kind == "reject":
        for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
            c.line([(cx + a[0] * s * 0.65, cy + a[1] * s * 0.65), (cx + b[0] * s * 0.65, cy + b[1] * s * 0.65)],
                   darker(col, 0.5), s * 0.5)
            c.line([(cx + a[0] * s * 0.65, cy + a[1] * s * 0.65), (cx + b[0] * s * 0.65, cy + b[1] * s * 0.65)],
                   col, s * 0.32)
    elif kind in ("settings", "options"):
        c.poly(star_points(cx, cy, s * 0.95, s * 0.7, 8, turn=0), col, shade=0.1, **o)
        c.circle(cx, cy, s * 0.35, darker(col, 0.5), shade=0.1, line=0.5)
    elif kind == "restart":
        pts = []
        for k in range(16):
            a = math.radians(-60 + 300 * k / 15)
            pts.append((cx + math.cos(a) * s * 0.7, cy + math.sin(a) * s * 0.7))
        c.line(pts, col, s * 0.32)
        ex, ey = pts[-1]
        c.poly([(ex + s * 0.4, ey - s * 0.1), (ex - s * 0.1, ey - s * 0.45), (ex - s * 0.15, ey + s * 0.3)], col,
               shade=0.1, **o)
    elif kind == "menu":
        for k in range(3):
            y = cy + (k - 1) * s * 0.6
            c.rect(cx - s * 0.8, y - s * 0.18, cx + s * 0.8, y + s * 0.18, col, radius=s * 0.1, shade=0.1, **o)
    elif kind == "shop":
        c.poly([(cx - s * 0.8, cy - s * 0.3), (cx + s * 0.8, cy - s * 0.3), (cx + s * 0.6, cy + s * 0.8),
                (cx - s * 0.6, cy + s * 0.8)], col, shade=0.1, **o)
        c.line([(cx - s * 0.4, cy - s * 0.3), (cx, cy - s * 0.9), (cx + s * 0.4, cy - s * 0.3)], col, s * 0.18)
    elif kind in ("sound_on", "sound_off", "music_on", "music_off"):
        if kind.startswith("sound"):
            c.poly([(cx - s * 0.9, cy - s * 0.3), (cx - s * 0.5, cy - s * 0.3), (cx, cy - s * 0.8),
                    (cx, cy + s * 0.8), (cx - s * 0.5, cy + s * 0.3), (cx - s * 0.9, cy + s * 0.3)], col, shade=0.1,
                   **o)
            if kind.endswith("on"):
                for rr in (0.45, 0.8):
                    pts = [(cx + math.cos(math.radians(a)) * s * rr, cy + math.sin(math.radians(a)) * s * rr)
                           for a in range(-50, 51, 10)]
                    c.line(pts, col, s * 0.14)
        else:
            c.circle(cx - s * 0.45, cy + s * 0.55, s * 0.3, col, shade=0.1, line=0.6)
            c.circle(cx + s * 0.55, cy + s * 0.35, s * 0.3, col, shade=0.1, line=0.6)
            c.line([(cx - s * 0.2, cy + s * 0.55), (cx - s * 0.2, cy - s * 0.7), (cx + s * 0.8, cy - s * 0.9),
                    (cx + s * 0.8, cy + s * 0.35)], col, s * 0.18)
        if kind.endswith("off"):
            c.line([(cx - s * 0.9, cy + s * 0.9), (cx + s * 0.9, cy - s * 0.9)], RED, s * 0.25)
    elif kind == "attack":
        c.line([(cx - s * 0.7, cy + s * 0.7), (cx + s * 0.8, cy - s * 0.8)], col, s * 0.3)
        c.line([(cx - s * 0.7, cy + s * 0.1), (cx - s * 0.1, cy + s * 0.7)], GOLD, s * 0.25)
    elif kind == "block":
        motifs.shield(c, cx, cy, s * 0.85, col)
    elif kind == "stats":
        for k, hh in enumerate((0.5, 1.0, 0.75)):
            x = cx + (k - 1) * s * 0.6
            c.rect(x - s * 0.22, cy + s * 0.8 - s * 1.5 * hh, x + s * 0.22, cy + s * 0.8, col, shade=0.1, **o)
    elif kind == "achievements":
        c.poly([(cx - s * 0.6, cy - s * 0.8), (cx + s * 0.6, cy - s * 0.8), (cx + s * 0.4, cy), (cx - s * 0.4, cy)],
               GOLD, shade=0.2, **o)
        c.rect(cx - s * 0.12, cy, cx + s * 0.12, cy + s * 0.5, GOLD, **o)
        c.rect(cx - s * 0.5, cy + s * 0.5, cx + s * 0.5, cy + s * 0.8, GOLD, **o)
    elif kind == "cloud":
        for x, y, r in ((-0.4, 0.1, 0.45), (0.1, -0.2, 0.55), (0.5, 0.15, 0.4)):
            c.circle(cx + x * s, cy + y * s, r * s, col, shade=0.1, outline=False)
        c.rect(cx - s * 0.8, cy + s * 0.05, cx + s * 0.85, cy + s * 0.55, col, shade=0.1, outline=False)
    elif kind == "device":
        c.rect(cx - s * 0.5, cy - s * 0.9, cx + s * 0.5, cy + s * 0.9, col, radius=s * 0.15, shade=0.1, **o)
        c.rect(cx - s * 0.38, cy - s * 0.7, cx + s * 0.38, cy + s * 0.55, DARK, shade=0.1, outline=False)
    elif kind == "video":
        c.rect(cx - s * 0.9, cy - s * 0.6, cx + s * 0.4, cy + s * 0.6, col, radius=s * 0.15, shade=0.1, **o)
        c.poly([(cx + s * 0.4, cy), (cx + s * 0.95, cy - s * 0.5), (cx + s * 0.95, cy + s * 0.5)], col, **o)
    elif kind == "info":
        c.dot(cx, cy - s * 0.55, s * 0.2, col)
        c.rect(cx - s * 0.16, cy - s * 0.2, cx + s * 0.16, cy + s * 0.8, col, shade=0.1, **o)
    elif kind == "buy":
        c.circle(cx, cy, s * 0.8, GOLD, shade=0.3, line=0.7)
        c.circle(cx, cy, s * 0.55, lighter(GOLD, 0.2), shade=0.2, line=0.5)
    elif kind == "returnmenu":
        c.poly([(cx - s * 0.9, cy), (cx, cy - s * 0.85), (cx + s * 0.9, cy)], col, shade=0.1, **o)
        c.rect(cx - s * 0.6, cy, cx + s * 0.6, cy + s * 0.8, col, shade=0.1, **o)
        c.rect(cx - s * 0.18, cy + s * 0.3, cx + s * 0.18, cy + s * 0.8, DARK, shade=0, outline=False)
    elif kind == "checkbox":
        c.rect(cx - s * 0.8, cy - s * 0.8, cx + s * 0.8, cy + s * 0.8, WHITE, radius=s * 0.2, **o)
    elif kind == "check":
        icon(c, "accept", cx, cy, s, GREEN)
    elif kind == "facebook" or kind == "twitter" or kind == "gamecenter" or kind == "moregames" \
            or kind == "facebook_login":
        if kind == "twitter":
            c.ellipse(cx - s * 0.7, cy - s * 0.4, cx + s * 0.5, cy + s * 0.6, col, shade=0.1, **o)
            c.poly([(cx + s * 0.3, cy - s * 0.3), (cx + s * 0.9, cy - s * 0.6), (cx + s * 0.5, cy)], col, **o)
        elif kind == "gamecenter":
            for x, y, cc in ((-0.35, -0.3, RED), (0.35, -0.3, GREEN), (0, 0.35, BLUE)):
                c.circle(cx + x * s, cy + y * s, s * 0.4, cc, line=0.5)
        elif kind == "moregames":
            for k in range(3):
                x = cx + (k - 1) * s * 0.65
                c.circle(x, cy, s * 0.22, col)
        else:
            c.rect(cx - s * 0.7, cy - s * 0.8, cx + s * 0.7, cy + s * 0.8, col, radius=s * 0.2, **o)
            c.line([(cx + s * 0.25, cy + s * 0.8), (cx + s * 0.25, cy - s * 0.3), (cx + s * 0.55, cy - s * 0.5)],
                   BLUE, s * 0.25)
            c.line([(cx - s * 0.05, cy), (cx + s * 0.5, cy)], BLUE, s * 0.2)
    elif kind == "reset":
        icon(c, "restart", cx, cy, s, col)
    elif kind == "tutorial":
        c.circle(cx, cy, s * 0.85, col, shade=0.1, line=0.6)
        c.poly([(cx - s * 0.15, cy - s * 0.1), (cx + s * 0.15, cy - s * 0.1), (cx + s * 0.1, cy + s * 0.6),
                (cx - s * 0.1, cy + s * 0.6)], BLUE, line=0.4)
        c.dot(cx, cy - s * 0.45, s * 0.15, BLUE)
    elif kind == "about":
        icon(c, "info", cx, cy, s, col)
    elif kind == "centre":
        c.circle(cx, cy, s * 0.75, col, alpha=255, shade=0.1, line=0.7)
        c.circle(cx, cy, s * 0.45, RED, shade=0.1, line=0.5)
        c.circle(cx, cy, s * 0.15, col, line=0.4)
    else:
        c.circle(cx, cy, s * 0.5, col, shade=0.2, line=0.6)


BUTTON_ICONS = {
    "accept": "accept", "reject": "reject", "cloud": "cloud", "device": "device", "resume": "play",
    "menu": "menu", "pause": "pause", "skip": "skip", "restart": "restart", "returnmenu": "returnmenu",
    "stats": "stats", "video": "video", "options": "settings", "shop": "shop", "achievements": "achievements",
    "moregames": "moregames", "facebook_login": "facebook_login", "buy": "buy", "gamecenter": "gamecenter",
    "about": "about", "reset": "reset", "play_tutorial": "tutorial", "back": "back", "up": "up", "down": "down",
    "attack": "attack", "block": "block", "facebook": "facebook", "twitter": "twitter", "centr_map": "centre",
    "checkbox": "checkbox",
}
BUTTON_COLOURS = {"accept": GREEN, "reject": RED, "buy": GREEN, "pause": BLUE, "attack": RED, "block": BLUE,
                  "facebook": (60, 90, 160), "facebook_login": (60, 90, 160), "twitter": (70, 160, 220)}


def button(c, base, w, h):
    m = re.match(r"btn_(.+?)(?:_(on|off))?$", base)
    key, state = m.group(1), m.group(2)
    pressed = state == "on"
    if key.startswith(("volume_", "music_")):
        what, flag = key.split("_")
        button_base(c, w, h, BLUE, pressed)
        icon(c, ("sound" if what == "volume" else "music") + "_" + flag, w / 2, h / 2, min(w, h) * 0.32)
        return
    if key.startswith("contolmodebackground"):
        c.rect(0.5, 0.5, w - 0.5, h - 0.5, FRAME, radius=6, shade=0.3)
        c.rect(3, 3, w - 3, h - 3, lighter(PANEL, 0.1) if pressed else PANEL, radius=5, shade=0.15, line=0.6)
        return
    if key in ("contolmodeswipes", "controlmodebuttons"):
        c.rect(0.5, 0.5, w - 0.5, h - 0.5, (90, 140, 200), radius=6, shade=0.3)
        if key == "contolmodeswipes":
            for dy in (-1, 1):
                c.line([(w * 0.3, h * 0.5 + dy * h * 0.18), (w * 0.7, h * 0.5 + dy * h * 0.18)], WHITE, 2)
                icon(c, "up" if dy < 0 else "down", w * 0.75, h * 0.5 + dy * h * 0.18, h * 0.08)
            c.circle(w * 0.25, h * 0.5, h * 0.12, (240, 220, 200))
        else:
            for k, kind in enumerate(("up", "down", "attack", "block")):
                x = w * (0.15 + 0.23 * k)
                c.circle(x, h * 0.55, h * 0.14, GOLD)
                icon(c, kind, x, h * 0.55, h * 0.08)
        return
    col = BUTTON_COLOURS.get(key, (180, 120, 60))
    if key == "checkbox":
        # "on" is the checked state, not a pressed look: the same face, an empty box off, a tick on
        button_base(c, w, h, col, False)
        icon(c, "checkbox", w / 2, h / 2, min(w, h) * 0.3)
        if pressed:
            icon(c, "accept", w / 2, h / 2, min(w, h) * 0.3, GREEN)
        return
    if key == "equip":
        # the game writes the caption across the face: nothing is drawn there, and the green is
        # dark enough for the white caption to read
        button_base(c, w, h, darker(GREEN, 0.35), pressed)
        return
    button_base(c, w, h, col, pressed)
    kind = BUTTON_ICONS.get(key, "dot")
    if key == "facebook_login":
        # the game centres its Login / Logout caption on this button (fitted to 65 points): the
        # mark keeps to the left end, clear of the caption
        icon(c, kind, h * 0.3, h / 2, h * 0.22)
    elif w > h * 1.3:
        # wide buttons carry no caption (the game writes none on them): the icon in the middle
        icon(c, kind, w / 2, h / 2, h * 0.32)
    else:
        icon(c, kind, w / 2, h / 2, min(w, h) * 0.3)


def panel_frame(c, base, w, h):
    """The nine-piece menu frame: corner, edge tiles, centre."""
    shadowed = base.endswith("_s.png")
    wood = darker(FRAME, 0.1) if shadowed else FRAME
    n = base[len("ingame_menu_frame_"):len("ingame_menu_frame_") + 2]
    rim = (h if n == "02" else w) * 0.42    # the wood, across the 25-point border
    if n == "01":       # the top-left corner
        c.rect(0, 0, w * 1.4, h * 1.4, wood, radius=w * 0.35, shade=0.3)
        c.rect(rim, rim, w * 1.4, h * 1.4, PANEL_INSIDE, shade=0.08, outline=False)
        c.line([(rim, h), (rim, rim), (w, rim)], GOLD, 1.0)
        c.circle(w * 0.22, h * 0.22, w * 0.1, GOLD, line=0.5)
    elif n == "02":     # the top edge
        c.rect(-1, 0, w + 1, rim, wood, shade=0.3, outline=False)
        c.line([(0, 0.4), (w, 0.4)], darker(wood, 0.5), 0.8)
        c.rect(-1, rim, w + 1, h + 1, PANEL_INSIDE, shade=0.08, outline=False)
        c.line([(0, rim), (w, rim)], GOLD, 1.0)
    elif n == "03":     # the left edge
        c.rect(0, -1, rim, h + 1, wood, shade=0.3, outline=False, direction="h")
        c.line([(0.4, 0), (0.4, h)], darker(wood, 0.5), 0.8)
        c.rect(rim, -1, w + 1, h + 1, PANEL_INSIDE, shade=0.08, outline=False, direction="h")
        c.line([(rim, 0), (rim, h)], GOLD, 1.0)
    else:               # the centre, stretched
        c.rect(-1, -1, w + 1, h + 1, PANEL_INSIDE, shade=0.12, outline=False)
        r = rng(base)
        for k in range(6):
            x, y = w * r.random(), h * r.random()
            c.line([(x, y), (x + w * 0.3, y + h * 0.02)], lighter(PANEL_INSIDE, 0.08), 0.6)


def bar(c, base, w, h):
    if "hp_bar" in base:
        c.rect(0, 0, w, h, (200, 40, 40) if "enemy" not in base else (220, 60, 40), radius=h * 0.4, shade=0.4,
               line=0.8)
        c.rect(h * 0.3, h * 0.15, w - h * 0.3, h * 0.4, (255, 140, 120), radius=h * 0.15, shade=0, outline=False,
               alpha=120)
        return
    if base == "loading_back.png":
        c.rect(0, 0, w, h, (40, 20, 20), radius=h * 0.45, shade=0.3, line=1.0)
        return
    if base == "loading_front.png":
        c.rect(0, 0, w, h, (230, 170, 50), radius=h * 0.45, shade=0.4, line=0.7)
        c.rect(h * 0.4, h * 0.15, w - h * 0.4, h * 0.4, (255, 230, 150), radius=h * 0.15, shade=0, outline=False)
        return
    if "progress_background" in base:
        c.rect(0, 0, w, h, (50, 40, 36), radius=w * 0.4, shade=0.3)
        return
    if "progress_foreground" in base:
        c.rect(0, 0, w, h, (90, 190, 80), radius=w * 0.4, shade=0.3, direction="h")
        return
    if base == "scrollbar.png":
        c.rect(0, 0, w, h, (150, 120, 90), radius=w * 0.45, shade=0.3, direction="h")
        return
    if base == "slider_back.png":
        c.rect(0, h * 0.2, w, h * 0.8, (90, 70, 56), radius=h * 0.3, shade=0.3)
        return
    if base == "separator300.png":
        c.rect(0, 0, w, h, GOLD, shade=0.5, outline=False)
        return
    c.rect(0, 0, w, h, (120, 120, 130), radius=min(w, h) * 0.4, shade=0.3)


def offer_icon(c, base, w, h):
    key = base[:-4]
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.42
    colours = {"health": (230, 70, 90), "damage": (200, 80, 60), "agility": (90, 200, 120), "crystals": (80, 200, 240),
               "megacrystal": (240, 90, 200), "extrascore": (250, 200, 50), "healing": (230, 70, 90),
               "magnet": (220, 60, 60), "immortality": (120, 160, 250), "stamina": (240, 170, 60)}
    col = colours.get(key, (180, 180, 180))
    if key in ("crystals", "megacrystal"):
        c.rect(1, 1, w - 1, h - 1, (70, 56, 50), radius=w * 0.15, shade=0.3)
        gem_at(c, col, cx, cy, s * (1.0 if key == "crystals" else 1.2))
        return
    kind = {"health": "health", "healing": "health", "extrascore": "score", "magnet": "magnet",
            "immortality": "immortal"}.get(key)
    if kind:
        motifs.badge(c, kind, col, w, h)
        if key == "health":
            # the hero's own health, raised: the heart with a plus (the healing pickup has none)
            px, py, r = cx + s * 0.62, cy - s * 0.62, s * 0.36
            c.circle(px, py, r, GREEN, shade=0.3, line=0.5)
            c.rect(px - r * 0.6, py - r * 0.17, px + r * 0.6, py + r * 0.17, WHITE, shade=0, outline=False)
            c.rect(px - r * 0.17, py - r * 0.6, px + r * 0.17, py + r * 0.6, WHITE, shade=0, outline=False)
        return
    c.circle(cx, cy, s, col, shade=0.35)
    if key == "damage":
        icon(c, "attack", cx, cy, s * 0.7)
    elif key == "agility":
        c.poly([(cx - s * 0.2, cy - s * 0.7), (cx + s * 0.4, cy - s * 0.7), (cx, cy), (cx + s * 0.4, cy),
                (cx - s * 0.3, cy + s * 0.8), (cx - s * 0.05, cy + s * 0.1), (cx - s * 0.4, cy + s * 0.1)], WHITE,
               line=0.5)
    elif key == "stamina":
        heart(c, cx, cy, s * 0.6)
    else:
        c.circle(cx, cy, s * 0.4, WHITE, line=0.5)


def heart(c, cx, cy, s, col=WHITE):
    motifs.heart(c, cx, cy, s, col)


def gem_at(c, col, cx, cy, s):
    top, mid, bottom = cy - s * 0.85, cy - s * 0.3, cy + s * 0.95
    c.poly([(cx - s * 0.8, mid), (cx - s * 0.4, top), (cx + s * 0.4, top), (cx + s * 0.8, mid), (cx, bottom)], col,
           shade=0.3)
    c.poly([(cx - s * 0.4, top), (cx + s * 0.4, top), (cx + s * 0.25, mid), (cx - s * 0.25, mid)],
           lighter(col, 0.35), shade=0.1, line=0.5)
    c.poly([(cx - s * 0.25, mid), (cx + s * 0.25, mid), (cx, bottom)], lighter(col, 0.15), line=0.5)


def small_symbol(c, base, w, h):
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.45
    if "crystal" in base:
        gem_at(c, (80, 200, 240), cx, cy, s)
    elif "score" in base:
        c.poly(star_points(cx, cy, s, s * 0.45), GOLD, shade=0.3)
        if "blood" in base:
            c.circle(cx + s * 0.5, cy + s * 0.5, s * 0.3, (180, 20, 24), line=0.5)
    elif "life" in base:
        heart(c, cx, cy, s * 0.9, (220, 50, 60))
    elif "exclamation" in base:
        c.poly([(cx, cy - s), (cx + s, cy + s * 0.85), (cx - s, cy + s * 0.85)], (250, 200, 40), shade=0.3)
        c.rect(cx - s * 0.1, cy - s * 0.4, cx + s * 0.1, cy + s * 0.3, DARK, shade=0, outline=False)
        c.dot(cx, cy + s * 0.55, s * 0.12, DARK)
    elif "star" in base:
        earned = base in ("adv_star_off.png", "star_on.png")   # "off" is the earned star of the goals panel
        c.poly(star_points(cx, cy + s * 0.05, s, s * 0.45), GOLD if earned else (200, 200, 200), shade=0.35)
    elif base == "check.png":
        icon(c, "accept", cx, cy, s, GREEN)
    elif base == "info.png":
        c.circle(cx, cy, s, BLUE, shade=0.3)
        icon(c, "info", cx, cy, s * 0.7)
    elif base == "sale_badge.png":
        c.poly([(0, h * 0.1), (w * 0.9, h * 0.1), (w, h * 0.5), (w * 0.9, h * 0.9), (0, h * 0.9)], RED, shade=0.3)
        c.circle(w * 0.15, h * 0.5, h * 0.12, WHITE, line=0.4)
    elif "health" in base or "damage" in base or "agility" in base or "stamina" in base:
        offer_icon(c, base, w, h)
    elif "progress_complete" in base:
        c.circle(cx, cy, s, GREEN, shade=0.3)
        icon(c, "accept", cx, cy, s * 0.7)
    elif "tutorial_arrow" in base:
        # Points up: the HUD shows it as it is for a swipe up and flipped upside down for a swipe down.
        c.poly([(w * 0.3, h), (w * 0.7, h), (w * 0.7, h * 0.45), (w * 0.95, h * 0.45), (w * 0.5, 0),
                (w * 0.05, h * 0.45), (w * 0.3, h * 0.45)], (250, 220, 80), shade=0.3)
    else:
        return False
    return True


def round_thing(c, base, w, h):
    """Radial timers, touch hints, pips, slider thumbs, the immortality glow."""
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.48
    if base.startswith("radial_background"):
        c.circle(cx, cy, s, (50, 44, 50), shade=0.3)
        return True
    if base.startswith("radial_foreground"):
        # A power-up's timer shows the power-up's own badge, uncovered as its time runs out.
        for power, kind in (("magnet", "magnet"), ("immortality", "immortal")):
            if power in base:
                motifs.badge(c, kind, motifs.PICK_COLOURS[kind], w, h)
                return True
        c.circle(cx, cy, s, GOLD, shade=0.35)
        c.circle(cx, cy, s * 0.7, lighter(GOLD, 0.2), shade=0.2, line=0.5)
        return True
    if base == "tutorial_touch_dot.png":
        c.circle(cx, cy, s, WHITE, shade=0.3, alpha=230)
        return True
    if base == "tutorial_touch_circle.png":
        c.glow(cx, cy, s, s, WHITE, alpha=90)
        draw_icons.ring(c, cx - s * 0.92, cy - s * 0.92, cx + s * 0.92, cy + s * 0.92, WHITE, 2.0)
        return True
    if base == "slider_front_off.png":
        c.circle(cx, cy, s, GOLD, shade=0.4)
        c.circle(cx, cy, s * 0.5, lighter(GOLD, 0.2), line=0.5)
        return True
    if base == "shop_pearl.png":
        c.circle(cx, cy, s, (90, 200, 240), shade=0.4, line=0.6)
        return True
    if base == "shop_dent.png":
        c.circle(cx, cy, s, (60, 50, 50), shade=0.3, line=0.6)
        return True
    if base == "immortal.png":
        # shown twice, the second copy mirrored: the picture is the same both ways up
        c.glow(cx, cy, s, s, (170, 200, 255), alpha=210, hardness=0.1)
        return True
    if base == "dot.png":
        c.circle(cx, cy, s, (150, 40, 30), shade=0.3, line=0.6)
        return True
    return False


def splash_frame(c, base, w, h):
    if base == "paralax_stripes.png":
        # a band of soft diagonal stripes, tinted by the game: the splash shows it a second time
        # mirrored top to bottom, so the picture is symmetric about its middle line
        for k in range(-4, int(w / 10) + 4):
            x = k * 10.0
            pts = [(x, 0), (x + 5, 0), (x + 5 + h * 0.5, h * 0.5), (x + 5, h), (x, h), (x + h * 0.5, h * 0.5)]
            c.poly(pts, (255, 255, 255), shade=0, outline=False, alpha=150)
        c.rect(-1, 0, w + 1, h * 0.12, (255, 255, 255), shade=0, outline=False, alpha=200)
        c.rect(-1, h * 0.88, w + 1, h, (255, 255, 255), shade=0, outline=False, alpha=200)
        return True
    if base == "splash_hero.png":
        # the hero, sword raised; the splash sets this frame 85 points past the screen's left
        # edge, so the figure stands right of the frame's middle, wholly on screen
        sw = w * 0.25
        sub = Canvas(sw, h, c.kx / c.ss)
        hero_pose(sub, sw, h)
        c.img.alpha_composite(sub.img, (int(round(w * 0.5 * c.kx)), 0))
        return True
    if base == "splash_title.png":
        word_mark(c, w, h, "Quillmoor")
        return True
    if base == "publisher_logo.png":
        c.rect(w * 0.05, h * 0.15, w * 0.95, h * 0.85, (40, 60, 110), radius=h * 0.2, shade=0.3)
        c.poly(star_points(w * 0.18, h * 0.5, h * 0.25, h * 0.1), GOLD, line=0.5)
        word_mark(c, w, h, "Quillmoor", x0=w * 0.3, colour=WHITE, size=0.38)
        return True
    if base == "fenwax_logo_black.png":
        c.circle(w * 0.2, h * 0.5, h * 0.32, DARK, shade=0.3)
        c.poly(regular(w * 0.2, h * 0.5, h * 0.2, 6), GOLD, shade=0.2, line=0.5)
        word_mark(c, w, h, "Quillmoor", x0=w * 0.38, colour=DARK, size=0.34, outline=False)
        return True
    return False


def hero_pose(c, w, h):
    look = motifs.look_of("hero", None)
    cx = w * 0.5
    # legs apart, sword up
    c.capsule(cx - w * 0.08, h * 0.62, cx - w * 0.2, h * 0.92, w * 0.06, look["trousers"])
    c.capsule(cx + w * 0.08, h * 0.62, cx + w * 0.18, h * 0.92, w * 0.06, look["trousers"])
    for x in (cx - w * 0.2, cx + w * 0.18):
        c.rect(x - w * 0.08, h * 0.9, x + w * 0.1, h * 0.98, look["boots"], radius=w * 0.03)
    c.poly([(cx - w * 0.2, h * 0.32), (cx + w * 0.2, h * 0.32), (cx + w * 0.15, h * 0.64), (cx - w * 0.15, h * 0.64)],
           look["cloth"])
    c.poly([(cx - w * 0.05, h * 0.34), (cx + w * 0.18, h * 0.36), (cx + w * 0.12, h * 0.55), (cx, h * 0.58)],
           look["armour"])
    c.capsule(cx + w * 0.15, h * 0.36, cx + w * 0.3, h * 0.2, w * 0.05, look["cloth"])
    c.poly([(cx + w * 0.29, h * 0.18), (cx + w * 0.34, h * 0.2), (cx + w * 0.48, h * 0.0 + 1),
            (cx + w * 0.42, h * 0.0 + 1)], look["metal"])
    c.capsule(cx - w * 0.15, h * 0.36, cx - w * 0.3, h * 0.55, w * 0.05, look["cloth"])
    c.circle(cx, h * 0.22, w * 0.12, look["skin"])
    c.poly([(cx - w * 0.13, h * 0.2), (cx - w * 0.1, h * 0.11), (cx + w * 0.1, h * 0.1), (cx + w * 0.12, h * 0.16),
            (cx - w * 0.02, h * 0.15)], look["hair"])
    c.dot(cx + w * 0.06, h * 0.22, w * 0.02, DARK)


def word_mark(c, w, h, text, x0=None, colour=GOLD, size=0.6, outline=True):
    """The game's name in big serif letters, drawn as a picture."""
    from PIL import Image, ImageDraw
    px_h = max(8, int(h * size * c.ky))
    f = ImageFont.truetype(FONT_BOLD, px_h)
    d = ImageDraw.Draw(c.img)
    box = d.textbbox((0, 0), text, font=f)
    tw = box[2] - box[0]
    while tw > (w - (x0 or 0)) * c.kx * 0.95 and px_h > 8:
        px_h = int(px_h * 0.92)
        f = ImageFont.truetype(FONT_BOLD, px_h)
        box = d.textbbox((0, 0), text, font=f)
        tw = box[2] - box[0]
    x = (x0 * c.kx if x0 is not None else (w * c.kx - tw) / 2) - box[0]
    y = (h * c.ky - (box[3] - box[1])) / 2 - box[1]
    stroke = max(1, px_h // 14) if outline else 0
    if outline:
        d.text((x + stroke, y + stroke * 1.5), text, font=f, fill=(30, 10, 10, 200))
    d.text((x, y), text, font=f, fill=tuple(colour) + (255,), stroke_width=stroke,
           stroke_fill=(60, 24, 16, 255))
    if outline:   # a lighter top half: metal letters
        layer = Image.new("RGBA", c.img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).text((x, y), text, font=f, fill=lighter(colour, 0.45) + (255,))
        top = Image.new("L", c.img.size, 0)
        ImageDraw.Draw(top).rectangle((0, 0, c.img.size[0], int(y + box[1] + (box[3] - box[1]) * 0.45)), fill=170)
        from PIL import ImageChops
        layer.putalpha(ImageChops.multiply(layer.getchannel("A"), top))
        c.img.alpha_composite(layer)


def intro_part(part, w, h, scale):
    """A part of the story's figure: the title is the word mark, the rest are its scenes' pictures."""
    if "title" in part:
        c = Canvas(w, h, scale)
        word_mark(c, w, h, "Quillmoor")
        return c.finish()
    return draw_story.intro_part(part, w, h, scale)

def draw(sheet, name, frame, scale):
    """The picture of an interface frame, or None when no drawer knows it."""
    w, h = frame["size"]
    base = name.rsplit("/", 1)[-1]
    c = Canvas(w, h, scale)
    if base.startswith("btn_"):
        button(c, base[:-4], w, h)
    elif base.startswith("ingame_menu_frame_"):
        panel_frame(c, base, w, h)
    elif name == "Achievements/progress_background.png":
        draw_icons.gauge_background(c, w, h)
    elif name == "Achievements/progress_foreground.png":
        draw_icons.gauge_fill(c, w, h)
    elif name == "Achievements/progress_complete.png":
        draw_icons.medal(c, w, h)
    elif frame.get("style") == "bar":
        bar(c, base, w, h)
    elif name.startswith("Outfit/"):
        draw_icons.outfit_icon(c, base, w, h)
    elif name.startswith("ShopItems/") or name.startswith("Shop/") and base[:-4] in (
            "health", "damage", "agility", "stamina"):
        c.rect(1, 1, w - 1, h - 1, (70, 56, 50), radius=w * 0.15, shade=0.3)
        offer_icon(c, base, w, h)
    elif name.startswith("Shop/shop_") and base not in ("shop_pearl.png", "shop_dent.png") or \
            name.startswith("Achievements/ach_"):
        tab(c, base, w, h)
    elif round_thing(c, base, w, h):
        pass
    elif splash_frame(c, base, w, h):
        pass
    elif small_symbol(c, base, w, h):
        pass
    elif base in ("gui_back.png", "gui_back_boss.png"):
        c.rect(0, 0, w, h, (50, 36, 30), radius=h * 0.35, shade=0.3, alpha=220)
        c.rect(h * 0.15, h * 0.15, w - h * 0.15, h * 0.5, (90, 66, 50), radius=h * 0.2, shade=0.1, outline=False,
               alpha=160)
        if "boss" in base:
            # In the lower half: the boss's distance and health take the top band.
            c.poly([(w * 0.02, h * 0.92), (w * 0.1, h * 0.56), (w * 0.18, h * 0.92)], RED, line=0.5)
    elif base == "item_back.png":
        # a dark strip: the goal and quest rows write light grey and white captions on it
        c.rect(0.5, 0.5, w - 0.5, h - 0.5, (62, 44, 34), radius=6, shade=0.15, line=0.7, alpha=215)
        c.rect(4, h - 5, w - 4, h - 3, (96, 70, 52), shade=0, outline=False, alpha=170)
    elif base == "map.png":
        draw_map.world_map(c, w, h)
    elif base == "map_lock.png":
        draw_map.padlock(c, w / 2, h * 0.6, min(w, h) * 0.35)
    elif base.startswith("wrbanner"):
        draw_map.banner(c, base, w, h)
    elif base == "avatar.png":
        c.rect(0.5, 0.5, w - 0.5, h - 0.5, (120, 150, 190), radius=w * 0.15, shade=0.3)
        c.circle(w / 2, h * 0.4, w * 0.2, (240, 236, 230), shade=0.2)
        c.ellipse(w * 0.2, h * 0.62, w * 0.8, h * 1.1, (240, 236, 230), shade=0.2)
    elif sheet == "mainmenu":
        draw_scenes.menu_card(c, name, w, h)
    elif sheet == "characters":
        character_object(c, base, name, w, h)
    else:
        return None
    img = c.finish()
    if base == "paralax_stripes.png":
        # exactly the same both ways up: the lower half is the upper half mirrored
        from PIL import ImageOps
        top = img.crop((0, 0, img.size[0], (img.size[1] + 1) // 2))
        img.paste(ImageOps.flip(top), (0, img.size[1] // 2))
    return img


# the goods behind each tab: the Boosts tab is "shop_sub_powerups", the Character tab
# "shop_sub_upgrades" and the Powerups tab "shop_sub_pickables"
TAB_GOODS = {"sub_powerups": "powerups", "sub_upgrades": "character", "sub_pickables": "pickables"}


def tab(c, base, w, h):
    """A tab: a wooden tongue with a picture of what it holds (its caption is written elsewhere)."""
    pressed = base.endswith("_on.png")
    col = (150, 110, 70) if not pressed else (200, 150, 80)
    c.rect(0.5, 0.5, w - 0.5, h + 3, col, radius=h * 0.3, shade=0.3)
    c.rect(h * 0.2, h * 0.16, w - h * 0.2, h * 0.4, lighter(col, 0.25), radius=h * 0.12, shade=0.1, outline=False,
           alpha=120)
    key = re.sub(r"^(shop_|ach_)", "", base[:-4]).rsplit("_", 1)[0]
    key = TAB_GOODS.get(key, key.replace("sub_", ""))
    draw_icons.tab_symbol(c, key, w / 2, h * 0.5, h * 0.42)


def character_object(c, base, name, w, h):
    """Projectiles, blasts and overlays of the game layer."""
    metal = (180, 186, 196)
    if base.startswith("blast_"):
        k = int(base[6:8])
        c.glow(w / 2, h / 2, w / 2, h * 0.5, (120, 180, 255), alpha=200)
        c.rect(0, h * (0.4 - 0.03 * k), w, h * (0.6 + 0.03 * k), (230, 240, 255), radius=h * 0.2, shade=0.2,
               outline=False, alpha=230)
    elif base.startswith("arrow"):
        blood = "Blood" in base
        c.rect(w * 0.1, h * 0.35, w * 0.8, h * 0.65, (130, 90, 56), outline=False, shade=0.2)
        c.poly([(w * 0.78, 0), (w, h * 0.5), (w * 0.78, h)], metal, line=0.4)
        c.poly([(0, 0), (w * 0.18, h * 0.35), (w * 0.18, h * 0.65), (0, h)], (220, 60, 50), line=0.4)
        if blood:
            c.rect(w * 0.6, h * 0.2, w * 0.85, h * 0.8, (170, 16, 20), outline=False)
    elif "stone" in base:
        c.circle(w / 2, h / 2, w * 0.46, (128, 120, 110))
        c.line([(w * 0.3, h * 0.4), (w * 0.6, h * 0.55)], (80, 74, 70), 0.6)
    elif "sting" in base:
        c.poly([(0, h * 0.5), (w, 0), (w * 0.8, h * 0.5), (w, h)], (40, 36, 30))
    elif "grenade" in base or base == "enemy_goblin_trap.png":
        c.circle(w / 2, h * 0.55, w * 0.42, (60, 56, 60))
        c.line([(w * 0.6, h * 0.2), (w * 0.8, 0)], (200, 160, 80), 0.6)
    elif base.startswith("star_"):
        c.poly(star_points(w / 2, h / 2, w * 0.48, w * 0.2), (150, 220, 255) if "back" in base else WHITE,
               shade=0.3)
    elif "chieftain" in base or "helmet" in base:
        # crowns and helmets glued on heads
        col = GOLD if "chieftain" in base else (150, 150, 158) if base.endswith("01.png") else (120, 90, 60)
        if "Skeleton" in name or "Zombie" in name:
            col = (160, 150, 130)
        c.poly([(0, h), (0, h * 0.3), (w * 0.25, h * 0.6), (w * 0.5, 0), (w * 0.75, h * 0.6), (w, h * 0.3), (w, h)],
               col, shade=0.3) if "chieftain" in base else \
            c.ellipse(0, h * 0.1, w, h * 1.8, col, shade=0.3)
    elif "head_blood" in base:
        for k in range(4):
            c.circle(w * (0.2 + 0.2 * k), h * 0.5, h * 0.3, (170, 16, 20), line=0.5)
    elif "Outfit_jaws" in name:
        c.poly([(0, 0), (w, 0), (w * 0.8, h), (w * 0.2, h)], (128, 70, 160))
        for k in range(5):
            x = w * (0.12 + 0.17 * k)
            c.poly([(x, 0), (x + w * 0.08, h * 0.6), (x + w * 0.16, 0)], (230, 200, 200), line=0.4)
        c.circle(w * 0.5, h * 0.6, h * 0.2, (170, 16, 20), line=0.4)
    elif "head_eyes" in base:
        for x in (0.3, 0.7):
            c.circle(w * x, h / 2, h * 0.45, WHITE, line=0.4)
            c.dot(w * x + 0.5, h / 2, h * 0.2, DARK)
    elif "jemmy" in base or "hammer" in base:
        c.rect(w * 0.4, h * 0.2, w * 0.6, h, (110, 76, 48), line=0.5)
        if "hammer" in base:
            c.rect(0, 0, w, h * 0.25, metal, line=0.5)
        else:
            c.poly([(w * 0.4, h * 0.2), (w * 0.2, 0), (w * 0.6, h * 0.05)], metal, line=0.5)
    else:
        c.circle(w / 2, h / 2, min(w, h) * 0.45, (160, 150, 140), shade=0.3)


def particle_texture(side):
    """The soft round spot every particle description uses (tinted by each system's colours)."""
    c = Canvas(side, side, 1.0)
    c.glow(side / 2, side / 2, side / 2, side / 2, (255, 255, 255), alpha=255, hardness=0.15)
    return c.finish()


def app_icon(w, h):
    """The application icon: the hero's sword over a blue shield on a gold disc."""
    c = Canvas(w, h, 1.0)
    c.circle(w / 2, h / 2, w * 0.48, GOLD, shade=0.4)
    motifs.shield(c, w / 2, h * 0.5, w * 0.32, BLUE)
    c.poly([(w * 0.47, h * 0.78), (w * 0.47, h * 0.22), (w * 0.5, h * 0.14), (w * 0.53, h * 0.22), (w * 0.53, h * 0.78)],
           (214, 220, 232), shade=0.3)
    c.rect(w * 0.36, h * 0.7, w * 0.64, h * 0.74, GOLD, shade=0.3)
    c.rect(w * 0.475, h * 0.74, w * 0.525, h * 0.86, (98, 64, 40), shade=0.2)
    return c.finish()
