"""Drawing primitives of the pack's one style: flat shapes with a dark outline, each filled with a
soft top-to-bottom shade of its colour. Drawers think in design points inside the frame (x right,
y down); the canvas renders them at the sheet's pixels per point, supersampled on the small
resolution so that edges stay smooth."""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HD_SCALE = 2048 / 480     # pixels per point of the large resolution: every frame is drawn at it


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighter(c, t=0.25):
    return mix(c, (255, 255, 255), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0), t)


def outline_of(c):
    """The dark outline that goes with a fill colour: the colour itself, much darker."""
    return mix(c, (18, 14, 20), 0.72)


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    """One frame being drawn. `w`, `h` in points; the result has the frame's pixel size."""

    def __init__(self, w, h, scale, line=1.0):
        self.w, self.h = float(w), float(h)
        self.out = (max(1, int(round(w * scale))), max(1, int(round(h * scale))))
        self.ss = 2 if scale < HD_SCALE * 0.75 else 1
        self.kx = self.out[0] * self.ss / self.w
        self.ky = self.out[1] * self.ss / self.h
        self.img = Image.new("RGBA", (self.out[0] * self.ss, self.out[1] * self.ss), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)
        # outline width in pixels: about 0.8 pt, never below one pixel, thinner on tiny frames
        k = min(self.kx, self.ky)
        self.line_pt = line * min(0.8, max(0.25, min(self.w, self.h) / 14.0))
        self.lw = max(1, int(round(self.line_pt * k)))

    # -- coordinates --------------------------------------------------------------------------
    def p(self, pts):
        return [(x * self.kx, y * self.ky) for x, y in pts]

    def box(self, x0, y0, x1, y1):
        a, b = sorted((x0 * self.kx, x1 * self.kx)), sorted((y0 * self.ky, y1 * self.ky))
        return [a[0], b[0], max(a[0], a[1] - 1), max(b[0], b[1] - 1)]

    # -- filling with a shade -----------------------------------------------------------------
    def _shaded(self, shape_fn, bbox, colour, shade, alpha=255, direction="v"):
        x0, y0, x1, y1 = (int(math.floor(bbox[0])) - 1, int(math.floor(bbox[1])) - 1,
                          int(math.ceil(bbox[2])) + 2, int(math.ceil(bbox[3])) + 2)
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.img.size[0], x1), min(self.img.size[1], y1)
        if x1 <= x0 or y1 <= y0:
            return
        bw, bh = x1 - x0, y1 - y0
        mask = Image.new("L", (bw, bh), 0)
        shape_fn(ImageDraw.Draw(mask), -x0, -y0, alpha)
        if shade:
            top, bottom = lighter(colour, shade * 0.6), darker(colour, shade)
            ramp = Image.linear_gradient("L")
            if direction == "h":
                ramp = ramp.rotate(90, expand=True).transpose(Image.FLIP_LEFT_RIGHT)
            ramp = ramp.resize((bw, bh))
            fill = Image.composite(Image.new("RGBA", (bw, bh), bottom + (255,)),
                                   Image.new("RGBA", (bw, bh), top + (255,)), ramp)
        else:
            fill = Image.new("RGBA", (bw, bh), tuple(colour[:3]) + (255,))
        if alpha >= 255:
            self.img.paste(fill, (x0, y0), mask)
        else:
            fill.putalpha(mask)
            self.img.alpha_composite(fill, (x0, y0))

    def poly(self, pts, colour, shade=0.25, outline=True, alpha=255, line=1.0, direction="v"):
        pts = self.p(pts)
        if len(pts) < 3:
            return
        xs, ys = [x for x, _ in pts], [y for _, y in pts]

        def shape(d, ox, oy, a):
            d.polygon([(x + ox, y + oy) for x, y in pts], fill=a)
        self._shaded(shape, (min(xs), min(ys), max(xs), max(ys)), colour, shade, alpha, direction)
        if outline:
            self.draw.line(pts + [pts[0], pts[1]], fill=self._ol(outline, colour, alpha),
                           width=max(1, int(self.lw * line)), joint="curve")

    def ellipse(self, x0, y0, x1, y1, colour, shade=0.25, outline=True, alpha=255, line=1.0):
        b = self.box(x0, y0, x1, y1)

        def shape(d, ox, oy, a):
            d.ellipse((b[0] + ox, b[1] + oy, b[2] + ox, b[3] + oy), fill=a)
        self._shaded(shape, b, colour, shade, alpha)
        if outline:
            self.draw.ellipse(b, outline=self._ol(outline, colour, alpha), width=max(1, int(self.lw * line)))

    def circle(self, cx, cy, r, colour, **kw):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, colour, **kw)

    def rect(self, x0, y0, x1, y1, colour, shade=0.25, outline=True, alpha=255, radius=0.0, line=1.0,
             direction="v"):
        b = self.box(x0, y0, x1, y1)
        rad = radius * min(self.kx, self.ky)

        def shape(d, ox, oy, a):
            bb = (b[0] + ox, b[1] + oy, b[2] + ox, b[3] + oy)
            if rad > 0.5:
                d.rounded_rectangle(bb, radius=rad, fill=a)
            else:
                d.rectangle(bb, fill=a)
        self._shaded(shape, b, colour, shade, alpha, direction)
        if outline:
            width = max(1, int(self.lw * line))
            if rad > 0.5:
                self.draw.rounded_rectangle(b, radius=rad, outline=self._ol(outline, colour, alpha), width=width)
            else:
                self.draw.rectangle(b, outline=self._ol(outline, colour, alpha), width=width)

    def capsule(self, x0, y0, x1, y1, r, colour, shade=0.25, outline=True, alpha=255):
        """A limb: a bar of radius r between two points, round at both ends."""
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n * r, dx / n * r
        steps = 10
        pts = []
        a0 = math.atan2(ny, nx)
        for i in range(steps + 1):      # round end at (x1, y1), bulging away from (x0, y0)
            a = a0 - math.pi * i / steps
            pts.append((x1 + math.cos(a) * r, y1 + math.sin(a) * r))
        for i in range(steps + 1):
            a = a0 + math.pi - math.pi * i / steps
            pts.append((x0 + math.cos(a) * r, y0 + math.sin(a) * r))
        self.poly(pts, colour, shade, outline, alpha)

    def line(self, pts, colour, width=1.0, alpha=255):
        self.draw.line(self.p(pts), fill=tuple(colour[:3]) + (alpha,),
                       width=max(1, int(round(width * min(self.kx, self.ky)))), joint="curve")

    def dot(self, cx, cy, r, colour, alpha=255):
        b = self.box(cx - r, cy - r, cx + r, cy + r)
        self.draw.ellipse(b, fill=tuple(colour[:3]) + (alpha,))

    def cut(self, pts=None, ellipse=None, rim=None, line=1.0):
        """Makes a hole: clears what was drawn inside the polygon `pts` or the ellipse box, so what
        stands behind shows through (a wheel between its spokes, a noose's loop, a broken corner).
        A fill drawn with alpha 0 leaves the picture as it was, so holes go through here. `rim`
        outlines the hole's edge in that colour."""
        mask = Image.new("L", self.img.size, 0)
        d = ImageDraw.Draw(mask)
        if pts is not None:
            shape = self.p(pts)
            d.polygon(shape, fill=255)
        else:
            box = self.box(*ellipse)
            d.ellipse(box, fill=255)
        self.img.putalpha(ImageChops.subtract(self.img.getchannel("A"), mask))
        if rim is not None:
            width = max(1, int(self.lw * line))
            colour = tuple(rim[:3]) + (255,)
            if pts is not None:
                self.draw.line(shape + [shape[0], shape[1]], fill=colour, width=width, joint="curve")
            else:
                self.draw.ellipse(box, outline=colour, width=width)

    def _ol(self, outline, colour, alpha):
        c = outline if isinstance(outline, tuple) else outline_of(colour)
        return tuple(c[:3]) + (alpha,)

    # -- soft shapes (glows, fog, particles) --------------------------------------------------
    def glow(self, cx, cy, rx, ry, colour, alpha=255, hardness=0.0):
        """A round spot fading to nothing at its rim."""
        b = self.box(cx - rx, cy - ry, cx + rx, cy + ry)
        bw, bh = max(1, int(b[2] - b[0]) + 1), max(1, int(b[3] - b[1]) + 1)
        ramp = Image.radial_gradient("L").resize((bw, bh))
        # radial_gradient: 0 in the centre, 255 at the rim of the inscribed circle and beyond
        lut = []
        for v in range(256):
            d = v / 255.0
            a = 0.0 if d >= 1 else (1 - d) ** (1.6 - hardness) if d > hardness else 1.0
            lut.append(clamp(alpha * min(1.0, a)))
        mask = ramp.point(lut)
        layer = Image.new("RGBA", (bw, bh), tuple(colour[:3]) + (0,))
        layer.putalpha(mask)
        self.img.alpha_composite(layer, (int(b[0]), int(b[1])))

    def blur(self, radius_pt):
        self.img = self.img.filter(ImageFilter.GaussianBlur(radius_pt * self.kx))
        self.draw = ImageDraw.Draw(self.img)

    def finish(self):
        if self.ss == 1 and self.img.size == self.out:
            return self.img
        return self.img.resize(self.out, Image.LANCZOS)


def rng(*keys):
    """A random stream that depends only on the keys (same frame, same picture)."""
    import hashlib
    h = hashlib.md5("|".join(str(k) for k in keys).encode("utf-8")).digest()
    return random.Random(int.from_bytes(h[:8], "little"))


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def regular(cx, cy, r, n, turn=-90, sx=1.0, sy=1.0):
    return [(cx + math.cos(math.radians(turn + 360.0 * i / n)) * r * sx,
             cy + math.sin(math.radians(turn + 360.0 * i / n)) * r * sy) for i in range(n)]
