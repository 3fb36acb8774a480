"""The game's own skeletal figures put together in a pose, as one picture: the menu cards and the
story scenes show the hero and his enemies as the levels do, not as separate drawings of them."""
import functools
import math
import os

from PIL import Image

import draw_figures
import ftc
import manifest

MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "manifest.txt")


@functools.lru_cache(maxsize=None)
def figures():
    return manifest.load(MANIFEST).figures


@functools.lru_cache(maxsize=None)
def built(name):
    return ftc.build(figures()[name], figures())


@functools.lru_cache(maxsize=None)
def part_picture(figure, skin, role, part, w, h, px_per_pt):
    img = draw_figures.draw_part(figure, skin, role, part, w, h, px_per_pt)
    if img is not None and role != "vehicle" and figures()[figure].get("facing") == "left":
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    return img


def keyed(img, ax, ay, sx, sy, rot, resample=Image.LANCZOS):
    """A part picture as one key frame shows it: scaled, turned about its top-left corner, and that
    corner at (ax, ay) pixels. Returns where the turned picture's top-left lands, and the picture."""
    w = max(1, int(round(img.size[0] * (sx or 1))))
    h = max(1, int(round(img.size[1] * (sy or 1))))
    im = img.resize((w, h), resample)
    rotated = im.rotate(-rot, expand=True, resample=Image.BICUBIC)
    a = math.radians(rot)
    cx, cy = -w / 2, -h / 2             # the top-left corner (the key's point) seen from the centre
    rx, ry = cx * math.cos(a) - cy * math.sin(a), cx * math.sin(a) + cy * math.cos(a)
    return ax - (rotated.size[0] / 2 + rx), ay - (rotated.size[1] / 2 + ry), rotated


def composed(placed):
    """One picture of placed parts [(z, left, top, picture)], drawn in z order; and where its
    top-left corner lies in the parts' coordinates."""
    placed = sorted(placed, key=lambda q: q[0])
    x0 = min(q[1] for q in placed)
    y0 = min(q[2] for q in placed)
    x1 = max(q[1] + q[3].size[0] for q in placed)
    y1 = max(q[2] + q[3].size[1] for q in placed)
    out = Image.new("RGBA", (int(x1 - x0) + 2, int(y1 - y0) + 2), (0, 0, 0, 0))
    for _, left, top, im in placed:
        out.alpha_composite(im, (int(round(left - x0)), int(round(top - y0))))
    return out, (x0, y0)


def figure_image(name, anim, t, px_per_pt, turn_left=False, skin=None):
    """The figure at fraction t (0..1) of animation `anim`, drawn at px_per_pt pixels per point.
    Returns the picture and where the figure's origin (the ground under its feet) lies in it, in
    pixels. turn_left shows it facing the other way, as the game's flipped figures do; skin names
    one of its kinds' looks ("Zombie" on the orc, "Yeti" on the ogre)."""
    fig = figures()[name]
    parts, animations = built(name)
    track = next(a for a in animations if a["name"] == anim)
    tracks = dict(track["tracks"])
    s = ftc.ANIMATION_SCALE * fig["scale"]
    placed = []
    for p in parts:
        keys = tracks.get(p["name"])
        if not keys:
            continue
        x, y, sx, sy, rot, alpha = keys[min(len(keys) - 1, int(t * len(keys)))]
        img = part_picture(name, skin, p["role"], p["name"], round(p["w"], 2), round(p["h"], 2), px_per_pt)
        if img is None or alpha <= 0:
            continue
        placed.append((p["z"],) + keyed(img, x * s * px_per_pt, y * s * px_per_pt, sx, sy, rot))
    out, (x0, y0) = composed(placed)
    origin = (-x0, -y0)
    if turn_left:
        out = out.transpose(Image.FLIP_LEFT_RIGHT)
        origin = (out.size[0] - origin[0], origin[1])
    return out, origin


def place(c, name, anim, t, x, y, height, turn_left=False, skin=None):
    """Draw the figure on canvas c with its feet at (x, y) points, `height` points tall."""
    fig = figures()[name]
    k = height / fig["size"][1]
    img, (ox, oy) = figure_image(name, anim, t, c.kx * k, turn_left, skin)
    paste(c.img, img, int(round(x * c.kx - ox)), int(round(y * c.ky - oy)))


def paste(dest, img, left, top):
    """alpha_composite that accepts a picture hanging over the destination's edges."""
    cl, ct = max(0, -left), max(0, -top)
    cr, cb = min(img.size[0], dest.size[0] - left), min(img.size[1], dest.size[1] - top)
    if cr > cl and cb > ct:
        dest.alpha_composite(img.crop((cl, ct, cr, cb)), (left + cl, top + ct))
