"""Reads resources/manifest.txt into plain data (see the file's header for the syntax)."""
import re

ZONE = "zone"  # sheet name a figure uses for "every zone sheet"


class ManifestError(Exception):
    pass


def expand(pattern):
    """Shell-like brace expansion: "a_{01..03}_{x,y}" -> a_01_x, a_01_y, ... (left to right)."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    body = m.group(1)
    rng = re.fullmatch(r"(\d+)\.\.(\d+)", body)
    if rng:
        lo, hi = rng.group(1), rng.group(2)
        width = len(lo)
        options = [str(n).zfill(width) for n in range(int(lo), int(hi) + 1)]
    else:
        options = body.split(",")
    out = []
    for opt in options:
        out.extend(expand(pattern[: m.start()] + opt + pattern[m.end():]))
    return out


def parse_size(text, where):
    m = re.fullmatch(r"(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)", text)
    if not m:
        raise ManifestError(f"{where}: bad size '{text}' (want WxH)")
    return (float(m.group(1)), float(m.group(2)))


def parse_point(text, where):
    try:
        x, y = text.split(",")
        return (float(x), float(y))
    except ValueError:
        raise ManifestError(f"{where}: bad point '{text}' (want X,Y)")


def parse_held(text, where):
    """held=FIGURE/PART/TURN: the figure is drawn in the hand of PART of FIGURE, which the game turns
    it with plus TURN degrees."""
    bits = text.split("/")
    try:
        if len(bits) == 3 and bits[0] and bits[1]:
            return {"figure": bits[0], "part": bits[1], "turn": float(bits[2])}
    except ValueError:
        pass
    raise ManifestError(f"{where}: held wants FIGURE/PART/TURN, not '{text}'")


def split_options(tokens):
    """Splits tokens into bare words and key=value options."""
    words, opts = [], {}
    for t in tokens:
        if "=" in t:
            k, v = t.split("=", 1)
            opts[k] = v
        else:
            words.append(t)
    return words, opts


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


class Manifest:
    def __init__(self):
        self.sheets = {}        # name -> {group, format, frames: {name: frame}}
        self.sheet_sets = []    # lists of sheet names declared together (identical frame sets)
        self.figures = {}       # file -> figure
        self.bones = {}         # settings name -> bones record
        self.fonts = []         # {base, size}
        self.particles = {}     # name -> options
        self.sounds = {}        # name -> {seconds, loop, voice}
        self.music = {}         # name -> seconds
        self.images = {}        # name -> (w, h) pixels

    def zone_sheets(self):
        return [n for n, s in self.sheets.items() if s["zone"]]

    def sheets_of(self, sheet, where):
        if sheet == ZONE:
            names = self.zone_sheets()
            if not names:
                raise ManifestError(f"{where}: no zone sheets declared yet")
            return names
        if sheet not in self.sheets:
            raise ManifestError(f"{where}: unknown sheet '{sheet}'")
        return [sheet]

    def add_frame(self, sheets, name, frame, where):
        for s in sheets:
            frames = self.sheets[s]["frames"]
            if name in frames:
                raise ManifestError(f"{where}: frame '{name}' twice in sheet '{s}'")
            frames[name] = dict(frame)


def load(path):
    m = Manifest()
    current_sheets = None
    default_size = (40.0, 40.0)
    figure = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        tokens = line.split()
        kind, rest = tokens[0], tokens[1:]
        if kind == "sheet":
            words, opts = split_options(rest)
            if len(words) != 1:
                raise ManifestError(f"{where}: sheet wants NAME[,NAME...]")
            names = words[0].split(",")
            zone = len(names) > 1 and opts.get("group") == "2"
            for n in names:
                if n in m.sheets:
                    raise ManifestError(f"{where}: sheet '{n}' declared twice")
                m.sheets[n] = {"group": int(opts.get("group", 0)), "format": int(opts.get("format", 6)),
                               "frames": {}, "zone": zone, "index": len(m.sheets)}
            m.sheet_sets.append(names)
            current_sheets = names
            default_size = parse_size(opts["default"], where) if "default" in opts else (40.0, 40.0)
            figure = None
        elif kind == "frame":
            if current_sheets is None:
                raise ManifestError(f"{where}: frame outside a sheet")
            words, opts = split_options(rest)
            if not words:
                raise ManifestError(f"{where}: frame wants a name")
            size = parse_size(words[1], where) if len(words) > 1 else default_size
            for name in expand(words[0]):
                if not name.endswith(".png"):
                    raise ManifestError(f"{where}: frame '{name}' must end in .png")
                m.add_frame(current_sheets, name, {"size": size, "style": opts.get("style", "box"),
                                                   "label": opts.get("label")}, where)
        elif kind == "figure":
            words, opts = split_options(rest)
            if len(words) != 1 or "sheet" not in opts or "size" not in opts:
                raise ManifestError(f"{where}: figure wants FILE sheet=S size=WxH")
            name = words[0]
            if name in m.figures:
                raise ManifestError(f"{where}: figure '{name}' twice")
            m.sheets_of(opts["sheet"], where)
            figure = {"name": name, "sheet": opts["sheet"], "size": parse_size(opts["size"], where),
                      "layout": opts.get("layout", "free"), "scale": float(opts.get("scale", 1.0)),
                      "feet": parse_point(opts["feet"], where) if "feet" in opts else None,
                      "facing": opts.get("facing", "right"),
                      "held": parse_held(opts["held"], where) if "held" in opts else None,
                      "parts": [], "anims": [], "index": len(m.figures)}
            if figure["facing"] not in ("left", "right"):
                raise ManifestError(f"{where}: figure facing is left or right, not '{figure['facing']}'")
            m.figures[name] = figure
        elif kind == "part":
            if figure is None:
                raise ManifestError(f"{where}: part outside a figure")
            words, opts = split_options(rest)
            for name in expand(words[0]):
                if any(p["name"] == name for f in m.figures.values() for p in f["parts"]):
                    raise ManifestError(f"{where}: part name '{name}' already used (must be unique)")
                if "." in name:
                    raise ManifestError(f"{where}: part name '{name}' must not contain '.'")
                part = {"name": name, "role": opts.get("role", "extra"),
                        "size": parse_size(opts["size"], where) if "size" in opts else None,
                        "at": parse_point(opts["at"], where) if "at" in opts else None,
                        "z": int(opts["z"]) if "z" in opts else None,
                        "sheet": opts.get("sheet", figure["sheet"]),
                        "only": opts["only"].split("|") if "only" in opts else None,
                        "inhand": opts["inhand"].split("|") if "inhand" in opts else None}
                m.sheets_of(part["sheet"], where)
                figure["parts"].append(part)
        elif kind == "anim":
            if figure is None:
                raise ManifestError(f"{where}: anim outside a figure")
            words, opts = split_options(rest)
            frames = int(words[1]) if len(words) > 1 else None
            loop = "loop" in words[2:]
            for name in expand(words[0]):
                figure["anims"].append({"name": name, "frames": frames, "loop": loop,
                                        "motion": opts.get("motion")})
        elif kind in ("skin", "outfit"):
            if figure is None:
                raise ManifestError(f"{where}: {kind} outside a figure")
            words, _ = split_options(rest)
            if len(words) < 2:
                raise ManifestError(f"{where}: {kind} wants PREFIX PART...")
            names = {p["name"] for p in figure["parts"]}
            for part in words[1:]:
                if part not in names:
                    raise ManifestError(f"{where}: '{part}' is no part of figure '{figure['name']}'")
            figure.setdefault("skins", []).append({"prefixes": expand(words[0]), "parts": words[1:],
                                                   "outfit": kind == "outfit", "where": where})
        elif kind == "bones":
            words, opts = split_options(rest)
            if len(words) != 1 or "figure" not in opts:
                raise ManifestError(f"{where}: bones wants NAME figure=FILE")
            opts["name"] = words[0]
            if opts["figure"] not in m.figures:
                raise ManifestError(f"{where}: unknown figure '{opts['figure']}'")
            if "template" in opts and opts["template"] not in m.bones:
                raise ManifestError(f"{where}: template '{opts['template']}' must come first")
            m.bones[words[0]] = opts
        elif kind == "font":
            words, opts = split_options(rest)
            m.fonts.append({"base": words[0], "size": float(opts.get("size", 18)),
                            "outline": float(opts.get("outline", 0))})
        elif kind == "particle":
            words, opts = split_options(rest)
            m.particles[words[0]] = opts
        elif kind == "sound":
            words, opts = split_options(rest)
            loop = "loop" in words
            words = [w for w in words if w != "loop"]
            if len(words) < 2 or not is_number(words[-1]):
                raise ManifestError(f"{where}: sound wants NAME SECONDS")
            seconds = float(words[-1])
            for name in expand(" ".join(words[:-1])):
                if name in m.sounds:
                    raise ManifestError(f"{where}: sound '{name}' twice")
                m.sounds[name] = {"seconds": seconds, "loop": loop, "voice": opts.get("voice", "tone")}
        elif kind == "music":
            words, _ = split_options(rest)
            m.music[words[0]] = float(words[1])
        elif kind == "image":
            words, _ = split_options(rest)
            m.images[words[0]] = parse_size(words[1], where)
        else:
            raise ManifestError(f"{where}: unknown statement '{kind}'")
    for name, figure in m.figures.items():
        held = figure["held"]
        if held is not None and not any(p["name"] == held["part"] for p in
                                        m.figures.get(held["figure"], {"parts": []})["parts"]):
            raise ManifestError(f"figure '{name}' is held by '{held['figure']}/{held['part']}', which is no "
                                f"part of a figure")
    for name in m.sounds:
        if name in m.music:
            raise ManifestError(f"'{name}' is both a sound and a music track")
    return m
