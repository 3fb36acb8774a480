"""Bitmap fonts (AngelCode BMFont text format) rendered from Debian's fonts."""
import glob
import os
import re

from PIL import Image, ImageDraw, ImageFont

import art

LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK_FONT_CANDIDATES = ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                       "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"]

VARIANTS = {"": None, "_zh": "chinese", "_jp": "japanese", "_kr": "korean"}


def cjk_font_path():
    for p in CJK_FONT_CANDIDATES:
        if os.path.exists(p):
            return p
    raise RuntimeError("no CJK font found (install fonts-wqy-microhei)")


def is_cjk(cp):
    return (0x1100 <= cp <= 0x11FF or 0x2E80 <= cp <= 0x9FFF or 0xA960 <= cp <= 0xA97F or
            0xAC00 <= cp <= 0xD7FF or 0xF900 <= cp <= 0xFAFF or 0xFE30 <= cp <= 0xFE4F or
            0xFF00 <= cp <= 0xFFEF or cp >= 0x20000)


def base_set():
    cps = set(range(0x20, 0x7F))                  # ASCII
    cps |= set(range(0xA0, 0x100))                # Latin-1 supplement
    cps |= set(range(0x100, 0x180))               # Latin Extended-A (Czech, Turkish, ...)
    cps |= set(range(0x400, 0x460))               # Cyrillic
    cps |= {0x490, 0x491}
    cps |= set(range(0x391, 0x3CA))               # Greek
    cps |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2030,
            0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2192, 0x2605, 0x2606}
    return cps


def cjk_extra(language):
    cps = set(range(0x3000, 0x3020)) | set(range(0xFF01, 0xFF5F)) | {0x30FB, 0x30FC}
    if language == "japanese":
        cps |= set(range(0x3041, 0x3097)) | set(range(0x30A1, 0x30FB))
    return cps


STRING_LITERAL = re.compile(r'(?:u8|L|u|U)?"((?:[^"\\\n]|\\.)*)"')


def literal_chars(text):
    """Code points inside the C++ string literals of a source text (escapes decoded loosely)."""
    cps = set()
    for m in STRING_LITERAL.finditer(text):
        body = m.group(1)
        body = re.sub(r"\\u([0-9a-fA-F]{4})", lambda g: chr(int(g.group(1), 16)), body)
        body = re.sub(r"\\U([0-9a-fA-F]{8})", lambda g: chr(int(g.group(1), 16)), body)
        body = re.sub(r"\\.", "", body)
        for ch in body:
            cp = ord(ch)
            if cp >= 0x20 and not 0xD800 <= cp <= 0xDFFF:
                cps.add(cp)
    return cps


def language_of(path):
    base = os.path.basename(path).lower()
    for language in ("chinese", "japanese", "korean"):
        if language in base:
            return language
    return None


def text_table_sets(texts_dir):
    """{variant suffix: code points} read from Game/Texts/*Texts.cpp (and any .h beside them)."""
    sets = {suffix: set() for suffix in VARIANTS}
    files = sorted(glob.glob(os.path.join(texts_dir, "*Texts.cpp")) +
                   glob.glob(os.path.join(texts_dir, "*Texts.h")))
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            cps = literal_chars(f.read())
        language = language_of(path)
        suffix = {"chinese": "_zh", "japanese": "_jp", "korean": "_kr"}.get(language, "")
        sets[suffix] |= cps
    return sets, files


def glyph_sets(texts_dir):
    tables, files = text_table_sets(texts_dir)
    out = {}
    common = base_set() | tables[""]
    for suffix, language in VARIANTS.items():
        cps = set(common)
        if language:
            cps |= cjk_extra(language) | tables[suffix]
        out[suffix] = sorted(c for c in cps if c != 0xFFFD and c >= 0x20)
    return out, files


# The ink around an outlined font's letters: dark enough that white letters read on a pale sky.
OUTLINE_GREY = 28
# The CJK face's strokes are hairlines beside DejaVu Bold: its glyphs are drawn thicker by this
# share of the size, in their own colour.
CJK_EMBOLDEN = 0.03


def render_font(base, suffix, codepoints, size_pt, scale, line_factor, out_dir, outline_pt=0.0):
    """Writes fonts/<base><suffix>.fnt and its page; returns (file, page size, glyph count).

    `outline_pt` (design points) rings every glyph in dark ink, so that the letters read on any
    background; each glyph advances by the ring's width more, so no ring covers the next letter."""
    size_px = max(6, int(round(size_pt * scale)))
    outline = int(round(outline_pt * scale))
    embolden = max(1, int(round(size_px * CJK_EMBOLDEN)))
    latin = ImageFont.truetype(LATIN_FONT, size_px)
    cjk = ImageFont.truetype(cjk_font_path(), size_px) if any(is_cjk(c) for c in codepoints) else None
    ascent = max(latin.getmetrics()[0], cjk.getmetrics()[0] if cjk else 0) + outline
    descent = max(latin.getmetrics()[1], cjk.getmetrics()[1] if cjk else 0) + outline
    glyph_height = ascent + descent
    line_height = int(round(glyph_height * line_factor))
    top = (line_height - glyph_height) // 2         # glyphs sit in the middle of a tall line
    glyphs = []
    for cp in codepoints:
        ch = chr(cp)
        wide = cjk is not None and is_cjk(cp)
        f = cjk if wide else latin
        # An outlined font's dark ring already sets its letters off (and the CJK title page must
        # stay within one atlas): only the plain fonts are drawn thicker.
        bold = embolden if wide and outline == 0 else 0
        ring = bold + outline
        left, t, right, b = f.getbbox(ch, anchor="ls", stroke_width=ring)
        advance = int(round(f.getlength(ch))) + (outline if ch.strip() else 0)
        w, h = max(0, right - left), max(0, b - t)
        img = None
        if w > 0 and h > 0:
            at = (1 - left, 1 - t)
            coverage = Image.new("L", (w + 2, h + 2), 0)
            ImageDraw.Draw(coverage).text(at, ch, font=f, fill=255, anchor="ls", stroke_width=ring, stroke_fill=255)
            if outline > 0:
                # Grey: white inside the letter, dark on its ring (coverage stays the alpha).
                letter = Image.new("L", coverage.size, 0)
                ImageDraw.Draw(letter).text(at, ch, font=f, fill=255, anchor="ls", stroke_width=bold, stroke_fill=255)
                grey = letter.point(lambda v: OUTLINE_GREY + (255 - OUTLINE_GREY) * v // 255)
                img = (grey, coverage)
            else:
                img = (None, coverage)
        glyphs.append({"id": cp, "img": img, "xoffset": left - 1, "yoffset": top + ascent + t - 1,
                       "xadvance": advance})
    sizes = [(g["id"], g["img"][1].size[0], g["img"][1].size[1]) for g in glyphs if g["img"] is not None]
    width, height, places = art.pack(sizes)
    alpha = Image.new("L", (width, height), 0)
    grey = Image.new("L", (width, height), 255)
    for g in glyphs:
        if g["img"] is not None:
            alpha.paste(g["img"][1], places[g["id"]])
            if g["img"][0] is not None:
                grey.paste(g["img"][0], places[g["id"]])
    # Glyphs whose coverage is the alpha (white, or white ringed in dark): stored as grey + alpha,
    # half the size of RGBA.
    page = Image.merge("LA", (grey, alpha))
    name = os.path.basename(base) + suffix
    folder = os.path.join(out_dir, os.path.dirname(base))
    os.makedirs(folder, exist_ok=True)
    art.save_png(page, os.path.join(folder, name + ".png"))
    lines = [f'info face="{name}" size={size_px} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
             f'smooth=1 aa=1 padding=0,0,0,0 spacing=2,2',
             f"common lineHeight={line_height} base={top + ascent} scaleW={width} scaleH={height} "
             f"pages=1 packed=0",
             f'page id=0 file="{name}.png"',
             f"chars count={len(glyphs)}"]
    for g in glyphs:
        if g["img"] is not None:
            x, y = places[g["id"]]
            w, h = g["img"][1].size
        else:
            x = y = w = h = 0
        lines.append(f"char id={g['id']} x={x} y={y} width={w} height={h} xoffset={g['xoffset']} "
                     f"yoffset={g['yoffset']} xadvance={g['xadvance']} page=0 chnl=15")
    lines.append("kernings count=0")
    with open(os.path.join(folder, name + ".fnt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return name + ".fnt", (width, height), len(glyphs)
