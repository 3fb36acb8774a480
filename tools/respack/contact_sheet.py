#!/usr/bin/env python3
"""Renders every sprite frame of a generated pack and one pose of every figure into one PNG.

    contact_sheet.py --pack build/resources/ipad --out contact_sheet.png [--all-zones]

It reads only the pack's own files (plists, atlases, figure files), so it shows what the game gets."""
import argparse
import json
import os
import plistlib
import re
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

import posed

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CELL = 112
COLUMNS = 28


def read_sheet(pack, name):
    with open(os.path.join(pack, name + ".plist"), "rb") as f:
        plist = plistlib.load(f)
    atlas = Image.open(os.path.join(pack, plist["metadata"]["textureFileName"])).convert("RGBA")
    frames = {}
    for frame_name, info in plist["frames"].items():
        x, y, w, h = (int(v) for v in re.findall(r"-?\d+", info["frame"]))
        frames[frame_name] = atlas.crop((x, y, x + w, y + h))
    return frames


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def i32(self):
        v = struct.unpack_from("<i", self.data, self.pos)[0]
        self.pos += 4
        return v

    def text(self):
        n = struct.unpack_from("<h", self.data, self.pos)[0]
        self.pos += 2
        s = self.data[self.pos:self.pos + n].decode("utf-8")
        self.pos += n
        return s

    def floats(self, n):
        v = struct.unpack_from(f"<{n}f", self.data, self.pos)
        self.pos += 4 * n
        return v


def normalise(name):
    head, _, tail = name.rpartition("_")
    try:
        float(tail)
        name = head if head else name
    except ValueError:
        pass
    return name.lower()


def read_figure(pack, name):
    with open(os.path.join(pack, name + "_sheets.bin"), "rb") as f:
        r = Reader(f.read())
    r.i32()
    sheets = {}
    for _ in range(r.i32()):
        sheet = normalise(r.text())
        entries = {}
        for _ in range(r.i32()):
            part = r.text()
            r.pos += 12
            entries[part] = r.i32()
        sheets[sheet] = entries
    with open(os.path.join(pack, name + "_animations.bin"), "rb") as f:
        r = Reader(f.read())
    r.i32()
    animations = {}
    for _ in range(r.i32()):
        anim = normalise(r.text())
        r.i32()
        for _ in range(r.i32()):
            r.text()
            r.i32()
        tracks = {}
        for _ in range(r.i32()):
            part = r.text()
            keys = [r.floats(6) for _ in range(r.i32())]
            tracks[part] = keys
        animations[anim] = tracks
    return sheets, animations


def pose(frames, sheets, animations, scale_pt, px_per_pt):
    """The figure half-way through its idle (or first) animation, as an image."""
    names = list(animations)
    anim = next((a for a in names if "idle" in a or "stand" in a), names[0])
    entries = sheets.get(anim, {})
    tracks = animations[anim]
    placed = []
    for part, keys in tracks.items():
        img = frames.get(part + ".png")
        if img is None or not keys:
            continue
        x, y, sx, sy, rot, alpha = keys[len(keys) // 2]
        if alpha < 1:
            img = img.copy()
            img.putalpha(img.getchannel("A").point(lambda v: int(v * max(0.0, alpha))))
        placed.append((entries.get(part, 0),) + posed.keyed(img, x * scale_pt * px_per_pt, y * scale_pt * px_per_pt,
                                                            sx, sy, rot, Image.BICUBIC))
    if not placed:
        return None
    out, _ = posed.composed(placed)
    return out, anim


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--pack", required=True, help="a resolution folder of the pack (…/resources/ipad)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--all-zones", action="store_true", help="show all four zone sheets, not one")
    args = ap.parse_args(argv)
    with open(os.path.join(os.path.dirname(os.path.abspath(args.pack)), "pack_index.json"), encoding="utf-8") as f:
        index = json.load(f)
    px_per_pt = index["resolutions"][os.path.basename(os.path.abspath(args.pack))]
    font = ImageFont.truetype(FONT, 12)
    big = ImageFont.truetype(FONT, 20)
    tiles = []          # (heading or None, image, caption)
    all_frames = {}
    zone_done = False
    for sheet, info in index["sheets"].items():
        frames = read_sheet(args.pack, sheet)
        all_frames[sheet] = frames
        if info["zone"] and zone_done and not args.all_zones:
            continue
        zone_done = zone_done or info["zone"]
        tiles.append((f"sheet {sheet}" + (" (every zone sheet has these names)" if info["zone"] else ""), None, ""))
        for name in sorted(frames):
            tiles.append((None, frames[name], name))
    tiles.append(("figures (one pose each)", None, ""))
    for name, fig in index["figures"].items():
        sheet = fig["sheet"]
        frames = {}
        for sn in index["sheets"]:
            if sheet == "zone" and index["sheets"][sn]["zone"] and sn != "forest":
                continue
            frames.update(all_frames[sn])
        sheets, animations = read_figure(args.pack, name)
        made = pose(frames, sheets, animations, 0.140625 * fig.get("scale", 1.0), px_per_pt)
        if made:
            tiles.append((None, made[0], f"{name}: {made[1]}"))
    # lay out: headings take a full row; figures get cells twice as large
    rows, row, cell = [], [], CELL
    for heading, img, caption in tiles:
        if heading:
            if row:
                rows.append(("cells", row, cell))
                row = []
            rows.append(("heading", heading, cell))
            cell = CELL * 2 if heading.startswith("figures") else CELL
        else:
            row.append((img, caption))
            if len(row) == COLUMNS * CELL // cell:
                rows.append(("cells", row, cell))
                row = []
    if row:
        rows.append(("cells", row, cell))
    height = sum(30 if kind == "heading" else c + 16 for kind, _, c in rows)
    sheet_img = Image.new("RGBA", (COLUMNS * CELL, height), (40, 40, 48, 255))
    d = ImageDraw.Draw(sheet_img)
    y = 0
    for kind, content, c in rows:
        if kind == "heading":
            d.text((6, y + 4), content, font=big, fill=(255, 255, 255, 255))
            y += 30
            continue
        for i, (img, caption) in enumerate(content):
            x = i * c
            k = min(1.0, (c - 8) / max(img.size))
            if c > CELL:
                k = (c - 8) / max(img.size)      # figures are scaled up or down to fill their cell
            im = img.resize((max(1, int(img.size[0] * k)), max(1, int(img.size[1] * k)))) if k != 1 else img
            d.rectangle((x + 2, y + 2, x + c - 3, y + c - 3), fill=(70, 70, 80, 255))
            sheet_img.alpha_composite(im, (x + (c - im.size[0]) // 2, y + (c - im.size[1]) // 2))
            limit = 18 * c // CELL
            label = caption if len(caption) <= limit else caption[:limit - 1] + "…"
            d.text((x + 3, y + c), label, font=font, fill=(220, 220, 220, 255))
        y += c + 16
    sheet_img.convert("RGB").save(args.out)
    print(f"contact sheet: {sum(1 for t in tiles if t[0] is None)} pictures -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
