"""Skeletal figures: part layout, key-frame motion, the sheets/animations files (XML and binary)
and the bones (settings) files."""
import math
import struct
from xml.sax.saxutils import quoteattr

ANIMATION_SCALE = 0.140625   # design points per art unit at scale 1
RATE = 30                    # frames per second written into every animation and sheet name

HUMANOID_Z = {"leg": 1, "thigh": 2, "ass": 3, "torso": 4, "head": 5, "arm": 6, "forearm": 7,
              "weapon": 8}


# ------------------------------------------------------------------------------------------------
# layout: every part gets a size and a rest position (top-left corner, points, y down). A humanoid
# stands on its origin, where its character's body has its feet; other figures are centred on it.

def layout(figure):
    W, H = figure["size"]
    top = -H if figure["layout"] == "humanoid" else -H / 2
    mid = top + H / 2
    human = {
        "head": (0.45 * W, 0.20 * H, -0.2 * W, top),
        "torso": (0.60 * W, 0.30 * H, -0.3 * W, top + 0.19 * H),
        "ass": (0.55 * W, 0.12 * H, -0.28 * W, top + 0.47 * H),
        "thigh": (0.26 * W, 0.22 * H, -0.05 * W, top + 0.56 * H),
        "leg": (0.24 * W, 0.24 * H, -0.10 * W, top + 0.76 * H),
        "arm": (0.20 * W, 0.20 * H, 0.18 * W, top + 0.21 * H),
        "forearm": (0.18 * W, 0.18 * H, 0.20 * W, top + 0.40 * H),
        "weapon": (0.12 * W, 0.50 * H, 0.30 * W, top + 0.05 * H),
    }
    placed = []
    unplaced = [p for p in figure["parts"] if p["at"] is None and
                not (figure["layout"] == "humanoid" and p["role"] in human)]
    for index, part in enumerate(figure["parts"]):
        role = part["role"]
        if figure["layout"] == "humanoid" and role in human and part["at"] is None:
            w, h, x, y = human[role]
            if part["size"]:
                w, h = part["size"]
        else:
            w, h = part["size"] or (0.3 * W, 0.3 * H)
            if part["at"] is not None:
                cx, cy = part["at"]
                cy += mid
            else:
                k, n = unplaced.index(part), len(unplaced)
                if role == "chain":          # a hanging chain of links from the top
                    cx, cy = 0.0, top + h / 2 + k * h * 0.9
                elif role == "leg":          # legs side by side along the bottom
                    cx, cy = -W / 2 + (k + 0.5) * W / n, top + H - h / 2
                elif role == "effect":       # drops around the centre
                    a = 2 * math.pi * k / max(1, n)
                    cx, cy = math.cos(a) * W * 0.2, mid + math.sin(a) * H * 0.2
                else:                         # a row across the middle
                    cx, cy = -W / 2 + (k + 0.5) * W / n, mid
            x, y = cx - w / 2, cy - h / 2
        z = part["z"] if part["z"] is not None else HUMANOID_Z.get(role, index)
        placed.append({"name": part["name"], "role": role, "w": w, "h": h, "x": x, "y": y,
                       "z": z + 20, "sheet": part["sheet"], "only": part["only"]})
    return placed


# ------------------------------------------------------------------------------------------------
# motion

MOTION_WORDS = [
    ("pose", ("ragdoll",)), ("standup", ("standup",)), ("fall", ("dumping", "_die", "trip")),
    ("attack", ("attack", "atack", "shot", "throw")), ("block", ("block",)), ("slide", ("slide",)),
    ("climb", ("climb",)), ("touch", ("touch",)), ("hit", ("hit",)), ("jump", ("jump",)),
    ("fall_air", ("fall",)), ("idle", ("prepare", "idle", "stand")), ("walk", ("walk", "move", "run")),
]


def motion_of(anim):
    if anim["motion"]:
        return anim["motion"]
    name = anim["name"]
    for motion, words in MOTION_WORDS:
        if any(w in name for w in words):
            return motion
    return "idle"


def rotate_about(x, y, px, py, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return px + (x - px) * c - (y - py) * s, py + (x - px) * s + (y - py) * c


def ease(t):
    return t * t * (3 - 2 * t)


def swing(t):
    """Weapon swing angle: wind up back, strike through, recover."""
    if t < 0.35:
        return -70 * ease(t / 0.35)
    if t < 0.6:
        return -70 + 170 * ease((t - 0.35) / 0.25)
    return 100 * (1 - ease((t - 0.6) / 0.4))


def pose_frames(figure, parts, anim, frames):
    """Key frames {part: [(x, y, sx, sy, rot, alpha)] * frames} in points, for one animation."""
    W, H = figure["size"]
    motion = motion_of(anim)
    standing = figure["layout"] == "humanoid"
    feet = (0.0, 0.0) if standing else (0.0, H / 2)
    shoulder = None
    for p in parts:
        if p["role"] == "arm":
            shoulder = (p["x"] + p["w"] / 2, p["y"])
    if shoulder is None:
        shoulder = (0.2 * W, -0.75 * H if standing else -0.25 * H)
    out = {p["name"]: [] for p in parts}
    for i in range(frames):
        t = i / frames if anim["loop"] else (i / (frames - 1) if frames > 1 else 0.0)
        wave = math.sin(2 * math.pi * t + 0.6)   # never zero on both frames of a two-frame loop
        body_rot, body_dx, body_dy = 0.0, 0.0, 0.0
        for k, p in enumerate(parts):
            role = p["role"]
            x, y, rot, sx, sy, alpha = p["x"], p["y"], 0.0, 1.0, 1.0, 1.0
            limb_rot = 0.0
            arm_group = role in ("arm", "forearm", "weapon")
            upper = role in ("head", "torso", "arm", "forearm", "weapon", "ass")
            if motion == "idle":
                if upper:
                    y += wave * 0.015 * H
                if arm_group:
                    limb_rot = 6 * wave
            elif motion == "walk":
                if role in ("thigh", "leg"):
                    limb_rot = 28 * wave * (1 if role == "thigh" else -1)
                elif arm_group:
                    limb_rot = -22 * wave
                if upper:
                    y -= abs(wave) * 0.03 * H
            elif motion == "attack":
                if arm_group:
                    limb_rot = swing(t)
                elif role == "chain":
                    rot = 0.5 * swing(t) * (k % 3 + 1) / 3
                if role in ("head", "torso"):
                    rot = 0.1 * swing(t)
            elif motion == "block":
                if arm_group:
                    limb_rot = -75 + 4 * wave
                else:
                    x -= 0.03 * W * wave
            elif motion == "hit":
                body_rot = -18 * math.sin(math.pi * t)
                body_dx = -0.15 * W * math.sin(math.pi * t)
            elif motion == "fall":
                body_rot = -90 * ease(t)
            elif motion == "standup":
                body_rot = -90 * (1 - ease(t))
            elif motion == "jump":
                body_dy = -0.35 * H * math.sin(math.pi * t)
                if role in ("thigh", "leg"):
                    limb_rot = 35 * math.sin(math.pi * t)
            elif motion == "fall_air":
                body_dy = 0.1 * H * t
                if arm_group:
                    limb_rot = -120
                if role in ("thigh", "leg"):
                    limb_rot = 15 * wave
            elif motion == "slide":
                body_rot = -55
                body_dy = 0.1 * H + 0.02 * H * wave
            elif motion == "climb":
                body_dy = -0.3 * H * t
                if arm_group:
                    limb_rot = -150 + 20 * wave
                if role in ("thigh", "leg"):
                    limb_rot = 30 * wave
            elif motion == "touch":
                if arm_group:
                    limb_rot = -110 * ease(min(1.0, t * 1.5))
            elif motion == "pose":
                if arm_group:
                    limb_rot = -30
                if role in ("thigh", "leg"):
                    limb_rot = 10
            elif motion == "flap":
                if role == "wing":
                    limb_rot = 35 * math.sin(2 * math.pi * t * 2)
                else:
                    y += 0.05 * H * wave
            elif motion == "hover":
                y += 0.08 * H * wave
                rot = 5 * wave
            elif motion == "sway":
                rot = 12 * math.sin(2 * math.pi * t + k * 0.6)
                x += 0.05 * W * math.sin(2 * math.pi * t + k * 0.6) * k
            elif motion == "spin":
                rot = 360.0 * t
            elif motion == "bite":
                closed = ease(min(1.0, t * 2)) if frames > 1 else 0.0
                side = -1 if ("left" in p["name"] or "jaw" in p["name"] and k % 2) else 1
                rot = side * 40 * (1 - closed)
                if "jaw" in p["name"] and "bear" not in p["name"]:
                    y += 0.15 * H * math.sin(math.pi * t)
            elif motion == "rise":
                up = 0.0 if i == 0 else ease(min(1.0, t * 2))
                y += (1 - up) * p["h"]
                alpha = 0.0 if i == 0 else 1.0
            elif motion == "burst":
                cx, cy = p["x"] + p["w"] / 2, p["y"] + p["h"] / 2
                spread = 1 + 2 * t
                x, y = cx * spread - p["w"] / 2, cy * spread - p["h"] / 2
                sx = sy = 0.4 + 1.2 * t
                alpha = 1 - t
            elif motion == "flash":
                alpha = 1.0 if (i % 3) != 2 else 0.3
                sy = 0.6 + 0.4 * math.sin(math.pi * t)
            elif motion == "pulse":
                sx = sy = 1 + 0.15 * wave
                alpha = 0.85 + 0.15 * wave
            elif motion == "pan":
                direction = -1 if k % 2 else 1
                x += direction * 40 * (t - 0.5)
                sx = sy = 1 + 0.05 * t
            if limb_rot:
                # arms and weapons turn about the shoulder, legs about their own top corner
                if arm_group:
                    x, y = rotate_about(x, y, shoulder[0], shoulder[1], limb_rot)
                rot += limb_rot
            if body_rot:
                x, y = rotate_about(x, y, feet[0], feet[1], body_rot)
                rot += body_rot
            x += body_dx
            y += body_dy
            out[p["name"]].append((x, y, sx, sy, rot, alpha))
    return out


def tracked(part, anim_name):
    if not part["only"]:
        return True
    for entry in part["only"]:
        if entry.startswith("="):
            if anim_name == entry[1:]:
                return True
        elif anim_name.startswith(entry):
            return True
    return False


def default_frames(anim):
    if anim["frames"]:
        return anim["frames"]
    return 20 if anim["loop"] else 12


def build(figure):
    """Everything the figure's files hold: parts with z, and per animation its key-frame tracks."""
    parts = layout(figure)
    s = ANIMATION_SCALE * figure["scale"]
    animations = []
    for anim in figure["anims"]:
        frames = default_frames(anim)
        keys = pose_frames(figure, parts, anim, frames)
        tracks = []
        for p in parts:
            if not tracked(p, anim["name"]):
                continue
            tracks.append((p["name"], [(x / s, y / s, sx, sy, rot, a) for (x, y, sx, sy, rot, a)
                                       in keys[p["name"]]]))
        animations.append({"name": anim["name"], "file_name": f"{anim['name']}_{RATE}", "frames": frames,
                           "tracks": tracks})
    return parts, animations


# ------------------------------------------------------------------------------------------------
# writers

def _str(text):
    data = text.encode("utf-8")
    if len(data) > 511:
        raise ValueError(f"name too long for a figure file: {text}")
    return struct.pack("<h", len(data)) + data


def sheets_binary(parts, animations):
    out = [struct.pack("<ii", 0, len(animations))]
    for a in animations:
        out.append(_str(a["file_name"]))
        out.append(struct.pack("<i", len(parts)))
        for p in parts:
            out.append(_str(p["name"]) + b"\0" * 12 + struct.pack("<i", p["z"]))
    return b"".join(out)


def animations_binary(animations):
    out = [struct.pack("<ii", 0, len(animations))]
    for a in animations:
        out.append(_str(a["file_name"]))
        out.append(struct.pack("<ii", a["frames"], 0))       # frame count, no markers
        out.append(struct.pack("<i", len(a["tracks"])))
        for name, keys in a["tracks"]:
            out.append(_str(name) + struct.pack("<i", len(keys)))
            for k in keys:
                out.append(struct.pack("<6f", *k))
    return b"".join(out)


def _num(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def sheets_xml(parts, animations):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<TextureSheets>"]
    for a in animations:
        out.append(f"  <TextureSheet name={quoteattr(a['file_name'])}>")
        for p in parts:
            out.append(f"    <Texture name={quoteattr(p['name'])} zIndex=\"{p['z']}\"/>")
        out.append("  </TextureSheet>")
    out.append("</TextureSheets>")
    return "\n".join(out) + "\n"


def animations_xml(animations):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<Animations>"]
    for a in animations:
        out.append(f"  <Animation name={quoteattr(a['file_name'])} frameCount=\"{a['frames']}\">")
        for name, keys in a["tracks"]:
            out.append(f"    <Part name={quoteattr(name)}>")
            for x, y, sx, sy, rot, al in keys:
                out.append(f"      <Frame x=\"{_num(x)}\" y=\"{_num(y)}\" sX=\"{_num(sx)}\" sY=\"{_num(sy)}\" "
                           f"rot=\"{_num(rot)}\" a=\"{_num(al)}\"/>")
            out.append("    </Part>")
        out.append("  </Animation>")
    out.append("</Animations>")
    return "\n".join(out) + "\n"


JOINT_BY_ROLE = {"head": "neck", "torso": "torso", "ass": "hip", "thigh": "hip", "leg": "knee",
                 "arm": "shoulder", "forearm": "elbow", "weapon": "fixed", "wing": "shoulder",
                 "chain": "tail", "extra": "fixed", "effect": "fixed"}


# Which body roles join which: a humanoid's limbs chain out from its trunk.
ROLE_LINKS = (("torso", "head"), ("torso", "arm"), ("arm", "forearm"), ("forearm", "weapon"), ("torso", "ass"),
              ("ass", "thigh"), ("thigh", "leg"))


def skeleton_children(parts, root):
    """{bone name: [names of the bones that hang from it]}, oriented from the root part. A part whose
    role has no neighbour in the figure hangs from the root; chain links hang one from the next."""
    names = [p["name"] for p in parts]
    if root not in names:
        root = names[0] if names else None
    role_of = {p["name"]: p["role"] for p in parts}
    first_of_role = {}
    for p in parts:
        first_of_role.setdefault(p["role"], p["name"])
    neighbours = {}
    for a, b in ROLE_LINKS:
        neighbours.setdefault(a, []).append(b)
        neighbours.setdefault(b, []).append(a)
    # Walk the role links outwards from the root's role: each role's parent role.
    parent_role = {role_of.get(root): None}
    queue = [role_of.get(root)]
    while queue:
        role = queue.pop(0)
        for n in neighbours.get(role, []):
            if n not in parent_role and n in first_of_role:
                parent_role[n] = role
                queue.append(n)
    children = {}
    last_chain = None
    for p in parts:
        name, role = p["name"], p["role"]
        if name == root:
            continue
        if role == "chain":
            parent = last_chain or root
            last_chain = name
        elif parent_role.get(role) is not None:
            parent = first_of_role[parent_role[role]]
        elif role == "weapon" and "arm" in first_of_role:
            parent = first_of_role["arm"]
        else:
            parent = root
        if parent == name:
            parent = root
        children.setdefault(parent, []).append(name)
    return children


def bones_xml(record, figure, parts):
    """The settings file NAME_bones.xml for one settings record of the manifest."""
    cfg = []
    if "template" in record:
        cfg.append(("template", record["template"]))
    if "template" not in record or "scale" in record:
        cfg.append(("scale", record.get("scale", "1.0")))
    cfg.append(("density", record.get("density", "1")))
    for key in ("outfit", "ragdoll", "root", "weapon"):
        if key in record:
            cfg.append((key, record[key]))
    if "template" not in record:
        cfg.append(("pivot", "{0,0}"))
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<bones>", "  <config>"]
    out += [f"    <add key={quoteattr(k)} value={quoteattr(v)}/>" for k, v in cfg]
    out.append("  </config>")
    if "template" not in record:
        # Every part is a bone; each bone lists the bones that hang from it, so the ragdoll's joints
        # follow the body from the root outwards.
        out.append("  <skeleton>")
        children = skeleton_children(parts, record.get("root"))
        for p in parts:
            joint = JOINT_BY_ROLE.get(p["role"], "fixed")
            flags = "breakondead" if p["role"] in ("head", "weapon") else ""
            out.append(f"    <bone key={quoteattr(p['name'])} type=\"{joint}\" scale=\"{{0.9,0.9}}\" "
                       f"offset=\"{{0,0}}\" torque=\"2\" density=\"1\" flags=\"{flags}\">")
            for child in children.get(p["name"], []):
                out.append(f"      <part key={quoteattr(child)}/>")
            out.append("    </bone>")
        out.append("  </skeleton>")
    out.append("</bones>")
    return "\n".join(out) + "\n"
