#!/usr/bin/env python3
"""Generates the placeholder resource pack from resources/manifest.txt.

    generate.py --manifest resources/manifest.txt --texts Game/Texts --out build/resources [--jobs 8]

Writes OUT/ipad and OUT/ipadhd (same names; pictures at 2.1333 and 4.2667 pixels per design point,
everything else byte-identical) and OUT/pack_index.json, the expanded list of everything written,
which the tests read. The output is deterministic: same inputs, same bytes."""
import argparse
import concurrent.futures
import json
import os
import plistlib
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art       # noqa: E402
import audio     # noqa: E402
import draw_figures  # noqa: E402
import draw_ui       # noqa: E402
import draw_world    # noqa: E402
import fonts     # noqa: E402
import ftc       # noqa: E402
import manifest  # noqa: E402

RESOLUTIONS = {"ipad": 1024 / 480, "ipadhd": 2048 / 480}
MAX_SIDE = {"ipad": 4096, "ipadhd": 8192}
BASIC_LINE_FACTOR = 2.0   # message boxes step lines by half the first line's height

CTX = {}  # filled before the worker processes fork


# ------------------------------------------------------------------------------------------------
# planning: every frame of every sheet, with the pictures of figure parts

def plan(m):
    figures = {}
    for name, fig in m.figures.items():
        parts, animations = ftc.build(fig, m.figures)
        figures[name] = {"parts": parts, "animations": animations}
    sheets = {n: dict(s["frames"]) for n, s in m.sheets.items()}
    owner = {}   # (sheet, frame) -> colour key for figure frames

    def add(sheet_names, frame_name, size, colour_key, label, where):
        for sn in sheet_names:
            if frame_name in sheets[sn]:
                raise manifest.ManifestError(f"{where}: frame '{frame_name}' twice in sheet '{sn}'")
            sheets[sn][frame_name] = {"size": size, "style": "box", "label": label}
            owner[(sn, frame_name)] = colour_key

    skin_prefixes = {}
    for name, fig in m.figures.items():
        parts = {p["name"]: p for p in figures[name]["parts"]}
        for p in figures[name]["parts"]:
            targets = m.sheets_of(p["sheet"], f"figure {name}")
            label = p["name"][6:] if p["name"].startswith("enemy_") else p["name"]
            add(targets, p["name"] + ".png", (round(p["w"], 2), round(p["h"], 2)), (name, None, p["role"], p["name"]),
                label, f"figure {name}")
        for skin in fig.get("skins", []):
            for prefix in skin["prefixes"]:
                for part in skin["parts"]:
                    p = parts[part]
                    targets = m.sheets_of(p["sheet"], skin["where"])
                    if prefix.startswith("+"):
                        frame_name = part + prefix[1:] + ".png"
                        label = prefix[1:].strip("_")
                    else:
                        frame_name = prefix + "/" + part + ".png"
                        label = prefix.rsplit("/", 1)[-1]
                        if not skin["outfit"]:
                            skin_prefixes.setdefault(prefix, set()).add(frame_name)
                    add(targets, frame_name, (round(p["w"], 2), round(p["h"], 2)), (name, prefix, p["role"], part),
                        label, skin["where"])
    check_sheets(m, sheets, skin_prefixes)
    return figures, sheets, owner, skin_prefixes


def check_sheets(m, sheets, skin_prefixes):
    zone = set(m.zone_sheets())
    seen = {}
    for sn, frames in sheets.items():
        for f in frames:
            key = ("zone" if sn in zone else sn)
            other = seen.get(f)
            if other is not None and other != key:
                raise manifest.ManifestError(f"frame '{f}' is in sheets '{other}' and '{key}', which can be "
                                             f"loaded together")
            seen[f] = key
    for prefix, own in skin_prefixes.items():
        for f in seen:
            if f.startswith(prefix) and f not in own:
                raise manifest.ManifestError(f"frame '{f}' starts with the skin prefix '{prefix}'")


# ------------------------------------------------------------------------------------------------
# work items (run in worker processes)

def figure_part(figure, skin, role, part, w, h, scale, sheet):
    """The picture of one figure part, from the module that draws that figure (None when none does)."""
    if figure == "intro":
        return draw_ui.intro_part(part, w, h, scale)
    if figure in draw_world.FIGURES:
        return draw_world.draw_zone_figure_part(figure, skin, role, part, w, h, scale, sheet)
    return draw_figures.draw_part(figure, skin, role, part, w, h, scale)


def task_sheet(sheet, res):
    scale = RESOLUTIONS[res]
    frames = CTX["sheets"][sheet]
    owner = CTX["owner"]
    pictures = {}
    for name, frame in frames.items():
        key = owner.get((sheet, name))
        if key is not None:
            figure, skin, role, part = key
            picture = figure_part(figure, skin.lstrip("+") if skin else None, role, part,
                                  frame["size"][0], frame["size"][1], scale, sheet)
            if picture is not None and role != "vehicle" and CTX["manifest"].figures[figure].get("facing") == "left":
                # drawn facing right; its key frames are mirrored to match (ftc.mirrored); what the
                # figure pulls is drawn and placed as the turned figure sees it
                from PIL import Image
                picture = picture.transpose(Image.FLIP_LEFT_RIGHT)
            pictures[name] = picture
    out_dir = os.path.join(CTX["out"], res)
    images = {}
    zone = CTX["manifest"].sheets[sheet]["zone"]
    for name, frame in frames.items():
        img = pictures.get(name)
        if img is None and frame.get("style", "box") not in ("white", "transparent"):
            img = (draw_world.draw if zone else draw_ui.draw)(sheet, name, frame, scale)
        images[name] = img or art.render_frame(sheet, name, frame, scale)
    try:
        width, height, places = art.pack([(n, im.size[0], im.size[1]) for n, im in images.items()],
                                         MAX_SIDE[res])
    except RuntimeError as e:
        raise RuntimeError(f"sheet '{sheet}' ({res}): {e}") from None
    from PIL import Image
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name in sorted(images):
        x, y = places[name]
        atlas.paste(images[name], (x, y))
        rects[name] = (x, y) + images[name].size
    art.save_png(atlas, os.path.join(out_dir, sheet + ".png"))
    with open(os.path.join(out_dir, sheet + ".plist"), "w", encoding="utf-8") as f:
        f.write(art.plist_frames(sheet, rects, width, height))
    return ("sheet", sheet, res, [width, height])


def task_font(base, size, outline, suffix, res):
    codepoints = CTX["glyphs"][suffix]
    factor = BASIC_LINE_FACTOR if base.endswith("/basic") else 1.25
    try:
        name, page, count = fonts.render_font(base, suffix, codepoints, size, RESOLUTIONS[res], factor,
                                              os.path.join(CTX["out"], res), outline)
    except RuntimeError as e:
        raise RuntimeError(f"font '{base}{suffix}' ({res}): {e}; lower its size in the manifest") from None
    return ("font", base + suffix, res, [page[0], page[1], count])


def task_sounds(names):
    m = CTX["manifest"]
    for name in names:
        if name in m.sounds:
            s = m.sounds[name]
            samples = audio.synth(name, s["seconds"], s["voice"], s["loop"], art.stable_hash(name))
            data = audio.encode_mp3(samples, 64)
        else:
            samples = audio.music(name, m.music[name], art.stable_hash(name))
            data = audio.encode_mp3(samples, 64)
        for res in RESOLUTIONS:
            with open(os.path.join(CTX["out"], res, name + ".mp3"), "wb") as f:
                f.write(data)
    return ("sounds", names, None, None)


def task_particle_texture(res):
    from PIL import Image, ImageDraw
    side = art.px(16, RESOLUTIONS[res])
    img = Image.new("RGBA", (side, side), (255, 255, 255, 0))
    alpha = Image.new("L", (side, side), 0)
    d = ImageDraw.Draw(alpha)
    steps = side // 2
    for i in range(steps):          # soft radial falloff
        v = int(255 * (i + 1) / steps)
        r = side / 2 * (1 - i / steps)
        d.ellipse((side / 2 - r, side / 2 - r, side / 2 + r, side / 2 + r), fill=v)
    img.putalpha(alpha)
    art.save_png(img, os.path.join(CTX["out"], res, "particles", "particle.png"))
    for name, (w, h) in CTX["manifest"].images.items():
        k = 1 if res == "ipad" else 2
        art.save_png(draw_ui.app_icon(w * k, h * k), os.path.join(CTX["out"], res, name))
    return ("textures", res, None, None)


# ------------------------------------------------------------------------------------------------
# resolution-independent files, written once and copied

def particle_plist(name, o):
    def f(key, default):
        return float(o.get(key, default))
    r, g, b, a = (float(v) for v in o.get("color", "1,1,1,1").split(","))
    gx, gy = (float(v) for v in o.get("gravity", "0,0").split(","))
    additive = o.get("blend") == "additive"
    size = f("size", 8)
    values = {
        "maxParticles": int(f("max", 30)), "duration": f("duration", -1),
        "particleLifespan": f("life", 1), "particleLifespanVariance": f("life", 1) * 0.25,
        "angle": f("angle", 90), "angleVariance": f("spread", 30), "emitterType": 0,
        "blendFuncSource": 770, "blendFuncDestination": 1 if additive else 771,
        "textureFileName": "particle.png",
        "startColorRed": r, "startColorGreen": g, "startColorBlue": b, "startColorAlpha": a,
        "startColorVarianceRed": 0.05, "startColorVarianceGreen": 0.05, "startColorVarianceBlue": 0.05,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": r, "finishColorGreen": g, "finishColorBlue": b, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "startParticleSize": size, "startParticleSizeVariance": size * 0.3,
        "finishParticleSize": f("endsize", size * 0.5), "finishParticleSizeVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": f("vx", 4), "sourcePositionVariancey": f("vy", 4),
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "gravityx": gx, "gravityy": gy, "speed": f("speed", 20), "speedVariance": f("speed", 20) * 0.3,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": f("tangential", 0), "tangentialAccelVariance": 0.0,
        "rotationIsDir": False,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    }
    return plistlib.dumps(values, fmt=plistlib.FMT_XML, sort_keys=True)


def write_common(m, figures, root):
    """Files that are the same in every resolution directory. Returns their relative paths."""
    files = {}
    for name, fig in figures.items():
        parts, animations = fig["parts"], fig["animations"]
        files[name + "_sheets.bin"] = ftc.sheets_binary(parts, animations)
        files[name + "_animations.bin"] = ftc.animations_binary(animations)
        files[name + "_sheets.xml"] = ftc.sheets_xml(parts, animations).encode("utf-8")
        files[name + "_animations.xml"] = ftc.animations_xml(animations).encode("utf-8")
    for name, record in m.bones.items():
        fig = figures[record["figure"]]
        files[name + "_bones.xml"] = ftc.bones_xml(record, m.figures[record["figure"]],
                                                   fig["parts"], fig["animations"]).encode("utf-8")
    for name, o in m.particles.items():
        files["particles/" + name + ".plist"] = particle_plist(name, o)
    for res in RESOLUTIONS:
        for rel, data in files.items():
            path = os.path.join(root, res, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    return sorted(files)


def index(m, figures, sheets, skin_prefixes, glyph_files, results, common):
    sheet_info = {}
    for sn, frames in sheets.items():
        s = m.sheets[sn]
        sheet_info[sn] = {"group": s["group"], "format": s["format"], "zone": s["zone"],
                          "frames": {f: list(frames[f]["size"]) for f in sorted(frames)},
                          "atlas": {r[2]: r[3] for r in results if r[0] == "sheet" and r[1] == sn}}
    fig_info = {}
    for name, fig in figures.items():
        fig_info[name] = {
            "sheet": m.figures[name]["sheet"],
            "scale": m.figures[name]["scale"],
            "layout": m.figures[name]["layout"],
            "parts": {p["name"]: {"z": p["z"], "sheet": p["sheet"], "size": [p["w"], p["h"]]}
                      for p in fig["parts"]},
            "joints": [{"part": a, "parent": b, "at": list(at), "socket": list(socket)}
                       for a, b, at, socket in ftc.rig_joints(fig["parts"])],
            "animations": {a["name"]: {"frames": a["frames"], "tracks": [t[0] for t in a["tracks"]]}
                           for a in fig["animations"]},
        }
    return {
        "resolutions": RESOLUTIONS,
        "sheets": sheet_info,
        "figures": fig_info,
        "bones": {n: {"figure": r["figure"], "root": r.get("root"), "weapon": r.get("weapon"),
                      "template": r.get("template"), "outfit": r.get("outfit")} for n, r in m.bones.items()},
        "skins": {p: sorted(v) for p, v in sorted(skin_prefixes.items())},
        "fonts": {r[1] + ".fnt": {"resolution": r[2], "page": r[3][:2], "glyphs": r[3][2]}
                  for r in results if r[0] == "font" and r[2] == "ipad"},
        "particles": sorted("particles/" + n + ".plist" for n in m.particles),
        "sounds": {n: {"seconds": s["seconds"], "loop": s["loop"]} for n, s in sorted(m.sounds.items())},
        "music": dict(sorted(m.music.items())),
        "images": sorted(m.images),
        "common_files": common,
        "text_sources": [os.path.basename(p) for p in glyph_files],
    }


def publish(tmp, out, written):
    """Moves the new files over the old ones. Files of the previous pack that are gone now are
    removed; anything else in OUT (level data written by other tools) is left alone."""
    previous = []
    try:
        with open(os.path.join(out, "pack_index.json"), encoding="utf-8") as f:
            previous = json.load(f).get("files", [])
    except (OSError, ValueError):
        pass
    for rel in written + ["pack_index.json"]:
        dest = os.path.join(out, rel)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        os.replace(os.path.join(tmp, rel), dest)
    keep = set(written)
    for rel in previous:
        if rel not in keep:
            try:
                os.remove(os.path.join(out, rel))
            except OSError:
                pass
    shutil.rmtree(tmp, ignore_errors=True)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--texts", default="", help="folder of the text tables (Game/Texts)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    ap.add_argument("--stamp", default="")
    args = ap.parse_args(argv)
    started = time.time()
    try:
        m = manifest.load(args.manifest)
        figures, sheets, owner, skin_prefixes = plan(m)
    except manifest.ManifestError as e:
        print(f"respack: {e}", file=sys.stderr)
        return 1
    glyphs, glyph_files = fonts.glyph_sets(args.texts) if args.texts else fonts.glyph_sets("/nonexistent")
    out = os.path.abspath(args.out)
    tmp = out + ".partial"
    shutil.rmtree(tmp, ignore_errors=True)
    for res in RESOLUTIONS:
        os.makedirs(os.path.join(tmp, res, "particles"), exist_ok=True)
        os.makedirs(os.path.join(tmp, res, "fonts"), exist_ok=True)
    CTX.update(manifest=m, sheets=sheets, owner=owner, glyphs=glyphs, out=tmp)
    common = write_common(m, figures, tmp)

    jobs = []
    sheet_order = sorted(sheets, key=lambda s: -sum(f["size"][0] * f["size"][1] for f in sheets[s].values()))
    for res in ("ipadhd", "ipad"):
        for sn in sheet_order:
            jobs.append((task_sheet, (sn, res)))
    for res in ("ipadhd", "ipad"):
        for suffix in ("_zh", "_jp", "_kr", ""):
            for font in m.fonts:
                jobs.append((task_font, (font["base"], font["size"], font["outline"], suffix, res)))
    names = sorted(m.sounds) + sorted(m.music)
    chunk = max(1, len(names) // 6)
    for i in range(0, len(names), chunk):
        jobs.append((task_sounds, (names[i:i + chunk],)))
    for res in RESOLUTIONS:
        jobs.append((task_particle_texture, (res,)))

    results = []
    try:
        if args.jobs <= 1:
            for fn, a in jobs:
                results.append(fn(*a))
        else:
            import multiprocessing
            ctx = multiprocessing.get_context("fork")
            with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs, mp_context=ctx) as pool:
                futures = [pool.submit(fn, *a) for fn, a in jobs]
                for fut in futures:
                    results.append(fut.result())
    except Exception as e:  # a sheet that does not fit, a font that fails: say which and stop
        print(f"respack: {e}", file=sys.stderr)
        shutil.rmtree(tmp, ignore_errors=True)
        return 1
    results.sort(key=lambda r: (r[0], str(r[1]), str(r[2])))
    written = sorted(os.path.relpath(os.path.join(d, f), tmp) for d, _, fs in os.walk(tmp) for f in fs)
    info = index(m, figures, sheets, skin_prefixes, glyph_files, results, common)
    info["files"] = written
    with open(os.path.join(tmp, "pack_index.json"), "w", encoding="utf-8") as f:
        json.dump(info, f, indent=1, sort_keys=True, ensure_ascii=False)
        f.write("\n")
    publish(tmp, out, written)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("generated\n")
    print(f"respack: {sum(len(v) for v in sheets.values())} frames in {len(sheets)} sheets, "
          f"{len(figures)} figures, {len(m.fonts) * 4} fonts, {len(m.sounds)} sounds, {len(m.music)} tracks "
          f"-> {out} ({time.time() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
