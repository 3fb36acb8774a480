"""Placeholder pictures, atlas packing and the sprite-sheet plist."""
import colorsys
import hashlib
import os
from xml.sax.saxutils import escape

from PIL import Image, ImageDraw, ImageFont

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PADDING = 2          # pixels between packed frames, so that filtering never bleeds
MAX_ATLAS = 4096     # largest texture side the pack produces

# Base hue per sheet (zone sheets differ only in colour).
SHEET_HUES = {"splash": 0.0, "mainmenu": 0.08, "adventure": 0.12, "ui": 0.58, "characters": 0.0,
              "forest": 0.30, "city": 0.62, "cave": 0.07, "swamp": 0.45}

_font_cache = {}


def font(size):
    size = max(6, int(size))
    f = _font_cache.get(size)
    if f is None:
        f = _font_cache[size] = ImageFont.truetype(FONT_BOLD, size)
    return f


def stable_hash(text):
    return int.from_bytes(hashlib.md5(text.encode("utf-8")).digest()[:4], "little")


def px(points, scale):
    return max(1, int(round(points * scale)))


def colour_for(sheet, key, lightness=0.5, saturation=0.55):
    """A colour that depends on the sheet (zone) and on a key (the name's stem), stable across runs."""
    base = SHEET_HUES.get(sheet, (stable_hash(sheet) % 360) / 360.0)
    h = (base + ((stable_hash(key) % 1000) / 1000.0 - 0.5) * 0.25) % 1.0
    r, g, b = colorsys.hls_to_rgb(h, lightness, saturation)
    return (int(r * 255), int(g * 255), int(b * 255))


def short_label(name):
    """The text a frame shows: the file name without folder and extension."""
    base = name.rsplit("/", 1)[-1]
    if base.endswith(".png"):
        base = base[:-4]
    return base


def stem(name):
    """Name without its trailing number or on/off state, so that numbered frames and the two
    states of a button share a colour family."""
    base = short_label(name)
    parts = base.rsplit("_", 1)
    if len(parts) == 2 and (parts[1].isdigit() or parts[1] in ("on", "off")):
        return parts[0]
    return base


def _fit(d, rows, w, h, limit):
    """Largest font size at which the rows fit w x h, with their boxes; (0, None) when none does."""
    size = int(min(h * 0.8 / len(rows), limit))
    while size >= 7:
        f = font(size)
        boxes = [d.textbbox((0, 0), r, font=f) for r in rows]
        tw = max(b[2] - b[0] for b in boxes)
        lh = max(b[3] - b[1] for b in boxes) + max(1, size // 6)
        if tw <= w - 4 and lh * len(rows) <= h - 4:
            return size, (f, boxes, lh)
        size -= 1
    return 0, None


def _layouts(text):
    words = text.split("_")
    yield [text]
    for lines in (2, 3):
        if len(words) >= lines:
            per = -(-len(words) // lines)
            yield ["_".join(words[i:i + per]) for i in range(0, len(words), per)]


def _draw_rows(img, rows, fit, colour):
    f, boxes, lh = fit
    d = ImageDraw.Draw(img)
    w, h = img.size
    y = (h - lh * len(rows)) / 2
    for r, b in zip(rows, boxes):
        d.text(((w - (b[2] - b[0])) / 2 - b[0], y - b[1]), r, font=f, fill=colour + (255,),
               stroke_width=1, stroke_fill=(0, 0, 0, 255))
        y += lh


def draw_label(img, text, colour=(255, 255, 255)):
    """Writes the text as large as it fits: on one line, wrapped at underscores, or turned a
    quarter for tall narrow pictures."""
    w, h = img.size
    if min(w, h) < 9 or max(w, h) < 14:
        return
    d = ImageDraw.Draw(img)
    best = (0, None, None, False)
    limit = max(40, min(w, h) * 0.2)
    for rows in _layouts(text):
        size, fit = _fit(d, rows, w, h, limit)
        if size > best[0]:
            best = (size, rows, fit, False)
        if h > 1.8 * w:
            size, fit = _fit(d, rows, h, w, limit)
            if size > best[0] * 1.2:
                best = (size, rows, fit, True)
    size, rows, fit, turned = best
    if not size:
        return
    if turned:
        layer = Image.new("RGBA", (h, w), (0, 0, 0, 0))
        _draw_rows(layer, rows, fit, colour)
        layer = layer.rotate(90, expand=True)
        img.alpha_composite(layer)
    else:
        _draw_rows(img, rows, fit, colour)


def render_frame(sheet, name, frame, scale, colour=None):
    """One placeholder picture of the frame's size in points at `scale` pixels per point."""
    w, h = px(frame["size"][0], scale), px(frame["size"][1], scale)
    style = frame.get("style", "box")
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if style == "transparent":
        return img
    if style == "white":
        img.paste((255, 255, 255, 255), (0, 0, w, h))
        return img
    c = colour or colour_for(sheet, stem(name))
    if short_label(name).endswith("_on"):
        c = tuple(min(255, v + 55) for v in c)       # the other state of a button: lighter
    d = ImageDraw.Draw(img)
    dark = tuple(int(v * 0.45) for v in c)
    if style == "dot":
        d.ellipse((0, 0, w - 1, h - 1), fill=c + (255,), outline=dark + (255,), width=max(1, int(scale)))
        inner = (w * 0.3, h * 0.3, w * 0.7, h * 0.7)
        d.ellipse(inner, fill=tuple(min(255, v + 60) for v in c) + (255,))
        if min(w, h) >= 40:
            inset = Image.new("RGBA", (int(w * 0.72), int(h * 0.5)), (0, 0, 0, 0))
            draw_label(inset, frame.get("label") or short_label(name))
            img.alpha_composite(inset, (int(w * 0.14), int(h * 0.25)))
        return img
    if style == "bar":
        d.rectangle((0, 0, w - 1, h - 1), fill=c + (255,), outline=dark + (255,))
        return img
    radius = min(min(w, h) * (0.3 if style == "button" else 0.12), 8 * scale)
    border = max(1, int(scale * (1.5 if style == "button" else 1)))
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=c + (255,), outline=dark + (255,),
                        width=border)
    if style == "grid":
        # big pictures that scroll (the world map, backgrounds): a grid every 40 pt shows the motion
        step = max(4, int(40 * scale))
        light = tuple(min(255, v + 35) for v in c) + (255,)
        for gx in range(step, w, step):
            d.line((gx, border, gx, h - border), fill=light, width=max(1, int(scale)))
        for gy in range(step, h, step):
            d.line((border, gy, w - border, gy), fill=light, width=max(1, int(scale)))
    # A diagonal tick in the top-left corner shows the frame's orientation.
    t = max(2, min(min(w, h) // 5, int(10 * scale)))
    d.polygon([(border, border), (border + t, border), (border, border + t)], fill=(255, 255, 255, 200))
    draw_label(img, frame.get("label") or short_label(name))
    return img


def pack(sizes, max_side=MAX_ATLAS):
    """Shelf packing of (name, w, h) in pixels. Returns (W, H, {name: (x, y)}), smallest area found."""
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    best = None
    total = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    widest = max([w for _, w, _ in sizes] + [1]) + PADDING
    widths = sorted({min(max_side, max(widest, c)) for c in
                     (64, 128, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096)})
    for width in widths:
        if width < widest:
            continue
        x = y = shelf = 0
        places = {}
        for name, w, h in order:
            if x + w + PADDING > width:
                y += shelf + PADDING
                x = shelf = 0
            places[name] = (x, y)
            x += w + PADDING
            shelf = max(shelf, h)
        height = y + shelf
        if height > max_side:
            continue
        height = (height + 3) // 4 * 4
        wd = (width + 3) // 4 * 4
        key = (max(wd, height), wd * height)
        if best is None or key < best[0]:
            best = (key, wd, height, places)
        if total > 0 and width * width > 4 * total and best is not None:
            break
    if best is None:
        raise RuntimeError(f"{len(sizes)} frames do not fit a {max_side}x{max_side} atlas")
    return best[1], best[2], best[3]


def plist_frames(sheet_name, rects, width, height):
    """The engine's sprite-sheet plist (format 2), frames in name order."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += [f"    <key>{escape(name)}</key>", "    <dict>",
                f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>",
                f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>2</integer>",
            f"    <key>textureFileName</key><string>{escape(sheet_name)}.png</string>",
            f"    <key>size</key><string>{{{width},{height}}}</string>",
            "  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=False, compress_level=6)
